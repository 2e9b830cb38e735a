#pragma once
// save.dat: the player's definition as one 68-byte image sealed with a
// ten-letter checksum.

#include <string>

#include "data/fighter.h"
#include "platform/file_hooks.h"
#include "platform/file_writer.h"

namespace velkor {

// In the working directory. A new file is first written beside it under a
// unique name and then renamed over it.
inline constexpr const char* SaveFileName = "save.dat";
// Where a save.dat that was refused is kept before a new one replaces it.
inline constexpr const char* RefusedSaveFileName = "save.dat.bad";

std::string CalcChecksum(const TPlayer& player);
void StoreChecksum(TPlayer& player);
// Seals player and writes save.dat, the bytes going through write. A save.dat
// that would be refused is renamed save.dat.bad (replacing an older one) once
// the new file is written; one that cannot be renamed is not replaced. hooks
// tell the host of the new file and the one kept, as one change. false when
// writing failed (or the host did not store the change): the old file is
// then left as it was.
bool WriteSaveFile(TPlayer& player, platform::FileWriter write = platform::SystemWrite,
                   const platform::FileHooks& hooks = platform::NoFileHooks);
// What save.dat holds, as the game would take it.
enum class SaveVerdict {
  Loads = 0,       // a whole file with the right checksum and a record a definition could make
  Missing = 1,     // nothing at save.dat
  Unreadable = 2,  // not a regular file, or shorter than a record
  BadContent = 3,  // a wrong checksum, or values no definition makes
};
// Reads save.dat and judges it. Whenever a whole record was read (Loads or
// BadContent), record holds it, also when it is refused: its spare bytes then
// travel into the next save. Anything but a regular file is a file that
// cannot be read, and is never waited on.
SaveVerdict ReadSaveFile(TPlayer& record);
// The same verdict without the record: the page asks it of an uploaded file
// before it keeps the file.
SaveVerdict JudgeSaveFile();
// Removes the temporary files that a save killed half-way (or a power cut)
// left beside save.dat, and nothing else; a save in progress keeps its own.
void RemoveSaveLeftovers();

}  // namespace velkor

#pragma once
// save.dat as the player meets it: the file's verdicts and a failed write
// told on the console, in the game's own words.

#include "console/console_io.h"
#include "data/fighter.h"
#include "persist/save_file.h"
#include "platform/cp932_literal.h"
#include "platform/file_hooks.h"
#include "platform/file_writer.h"

namespace velkor {

inline constexpr const char* LoadFailedMessage = "（save.datの読み込みに失敗しました。）"_cp;
inline constexpr const char* BadContentMessage = "（save.datの内容が不適切です。）"_cp;
inline constexpr const char* SaveFailedMessage = "（save.datの書き込みに失敗しました。）"_cp;

// WriteSaveFile; when it fails, writes SaveFailedMessage on console and gives
// false. The run goes on from the record in memory.
bool SavePlayer(Console& console, TPlayer& player, platform::FileWriter write = platform::SystemWrite,
                const platform::FileHooks& hooks = platform::NoFileHooks);
// ReadSaveFile; true only when the file loads. A file that cannot be read
// gets LoadFailedMessage, one that is refused for its content
// BadContentMessage (record then holds it); a missing file, not a word.
bool LoadPlayer(Console& console, TPlayer& record);

}  // namespace velkor

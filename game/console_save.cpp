/*
 * Puts save.dat's outcomes before the player: SavePlayer and LoadPlayer leave the work to
 * WriteSaveFile and ReadSaveFile and add only the console line for each failure.
 */
#include "game/console_save.h"

namespace velkor {

bool SavePlayer(Console& console, TPlayer& player, platform::FileWriter write,
                const platform::FileHooks& hooks) {
  if (WriteSaveFile(player, write, hooks)) return true;
  console.WriteLine(SaveFailedMessage);
  return false;
}

bool LoadPlayer(Console& console, TPlayer& record) {
  switch (ReadSaveFile(record)) {
    case SaveVerdict::Loads:
      return true;
    case SaveVerdict::Missing:
      return false;
    case SaveVerdict::Unreadable:
      console.WriteLine(LoadFailedMessage);
      return false;
    case SaveVerdict::BadContent:
      console.WriteLine(BadContentMessage);
      return false;
  }
  // Reached only for a verdict that is none of the four above; it counts as not loaded, without a
  // line.
  return false;
}

}  // namespace velkor

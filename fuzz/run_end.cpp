/*
 * Checks what a fuzzed run left behind once StartUp has returned: its status, the report file and
 * save.dat. Each rule that fails goes to Require with its message. A run that ends normally must
 * leave both a report and a save.dat, and any save.dat that is there must load back into the run's
 * own player record.
 */
#include "fuzz/run_end.h"

#include <algorithm>
#include <string>

#include "console/console_io.h"
#include "fuzz/game_folder.h"
#include "fuzz/require.h"
#include "game/console_save.h"
#include "persist/report_line.h"
#include "persist/save_file.h"

namespace velkor::fuzz {

void CheckRunEnd(int status, const TypedInput& input, GameRun& run) {
  Require(status == 0 || status == 1, "StartUp gave a status other than 0 and 1");
  // Status 1 is allowed only once the typed input is used up.
  Require(status == 0 || input.Ended(), "a failure report while there was input left");

  std::string report;
  // A report that exists must be exactly one line ending in CR LF: "x\r\n" has one CR and one LF
  // and passes, while "a\r\nb\r\n" has two LF and fails.
  if (ReadFile(ReportPath, report)) {
    // Trail bytes of code page 932 are never CR or LF, so bytes can be counted.
    const bool oneLine = report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0 &&
                         std::count(report.begin(), report.end(), '\n') == 1 &&
                         std::count(report.begin(), report.end(), '\r') == 1;
    Require(oneLine, "the report is not exactly one line");
  } else {
    Require(status != 0, "a normal end without a report line");
  }

  std::string save;
  const bool saved = ReadFile(SaveFileName, save);
  Require(saved || status != 0, "a normal end without a save.dat");
  if (saved) {
    run.Io.Unbind();
    Require(LoadPlayer(run.Io, run.Player), "the save.dat left by a run does not load");
  }
}

}  // namespace velkor::fuzz

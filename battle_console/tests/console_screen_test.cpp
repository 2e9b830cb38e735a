/*
 * Checks each ConsoleScreen message against its exact CP932 bytes. Each case gets a fresh console
 * script holding two empty lines, calls one screen method, and compares both the bytes written and
 * how many lines were read. Most messages read nothing; the error banner and the pause read one
 * line each.
 */
#include "battle_console/console_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/tests/battle_fixture.h"
#include "data/tables.h"
#include "platform/cp932_literal.h"
#include "testsupport/console_script.h"

namespace velkor {
namespace {

// Each message of the battle in the game's own words, and what it waits for.
TEST(ConsoleScreen, EachMessageInTheGamesWords) {
  TFighter yuu;
  TFighter oni;
  test::SetFighter(yuu, "ユウ"_cp, {88, 20, 25, 25}, {100, 20, 25, 25});
  test::SetFighter(oni, "鬼"_cp, {100, 30, 25, 20}, {125, 30, 25, 20});
  struct Case {
    std::function<void(ConsoleScreen&)> tell;
    std::string bytes;
    // Defaults to 0, so the cases that read no input need not say so.
    std::size_t linesRead = 0;
  };
  // The dashes written above and below the error text of the banner.
  const std::string rule(37, '-');
  const Case cases[] = {
      {[](ConsoleScreen& s) { s.TurnBegins(12); }, "\r\n******  Turn 12  ******\r\n"},
      {[&](ConsoleScreen& s) { s.Announce(yuu, actAttack); }, "ユウの攻撃、"_cp},
      {[&](ConsoleScreen& s) { s.Announce(oni, actSwordPlay); }, "鬼の剣劇、"_cp},
      {[](ConsoleScreen& s) { s.NoPoints(); }, "APが足りない！\r\n"_cp},
      {[](ConsoleScreen& s) { s.TokenMade("ガード"_cp, true); }, "ガードが一つ生成された！\r\n"_cp},
      {[](ConsoleScreen& s) { s.TokenMade("デコイ"_cp, true); }, "デコイが一つ生成された！\r\n"_cp},
      {[](ConsoleScreen& s) { s.TokenMade("ガード"_cp, false); }, "ガードは既に飽和している！\r\n"_cp},
      {[&](ConsoleScreen& s) { s.Evaded(oni); }, "だが鬼は回避した！\r\n"_cp},
      {[&](ConsoleScreen& s) { s.NotEvaded(oni); }, "鬼は回避できなかった、"_cp},
      {[&](ConsoleScreen& s) { s.Guarded(yuu); }, "だがユウはガードした！"_cp},
      {[&](ConsoleScreen& s) { s.Damaged(oni, 7, false); }, "鬼に7ダメージ！\r\n"_cp},
      {[&](ConsoleScreen& s) { s.Damaged(yuu, 0, false); }, "ユウに0ダメージ！\r\n"_cp},
      {[&](ConsoleScreen& s) { s.Damaged(oni, 12, true); }, "鬼のAPに12ダメージ！\r\n"_cp},
      // A broken invariant: the banner, with its own wait.
      {[](ConsoleScreen& s) { s.Error("drivePhase in BattleTurn"); },
       "\r\n" + rule + "\r\nerror in drivePhase in BattleTurn\r\n" + rule + "\r\n\r\n", 1},
      // The pause after a message waits for Enter and writes nothing.
      {[](ConsoleScreen& s) { s.Pause(); }, "", 1},
  };
  for (const Case& c : cases) {
    // With two lines queued, a message that read more than its share shows up as a wrong count
    // rather than an empty input.
    test::ConsoleScript script({"", ""});
    ConsoleScreen screen(script.Console());
    c.tell(screen);
    // The expected bytes are also shown as UTF-8 so that a failure is readable.
    EXPECT_EQ(script.Output(), c.bytes) << test::Cp932ToUtf8(c.bytes);
    EXPECT_EQ(script.LinesLeft(), 2 - c.linesRead) << test::Cp932ToUtf8(c.bytes);
  }
}

}  // namespace
}  // namespace velkor

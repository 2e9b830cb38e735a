// The simulator is the game: the same seeds and the same choices, played
// once through the game's console dialogue and once through the headless
// engine, end every battle the same way, with the same HP and turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle_console/console_battle.h"
#include "console/console_io.h"
#include "data/fighter.h"
#include "game/console_hunt.h"
#include "game/run.h"
#include "persist/report_file.h"
#include "platform/cp932_literal.h"
#include "sim/best_tables.h"
#include "sim/build.h"
#include "sim/policy_registry.h"
#include "sim/roster_entry.h"
#include "sim/simulation.h"
#include "sim/tests/replay.h"
#include "testsupport/console_script.h"
#include "testsupport/test_files.h"

namespace velkor::sim {
namespace {

using test::ReadBattles;
using test::Recorder;
using test::ShownBattle;
using test::Typed;
using test::Typist;

// Builds that between them hold every talent: the eyes change the screens,
// Quick the initiative, HyperReaction when the player is asked.
const Build Builds[] = {
    {{25, 25, 25, 25}, {0, 0, 0, 0}}, {{20, 30, 10, 34}, {0, 0, 1, 0}},  // Quick
    {{25, 25, 20, 12}, {0, 1, 0, 1}},                                    // MindEye, HyperReaction
    {{20, 25, 15, 16}, {1, 1, 0, 0}},                                    // EvilEye, MindEye
    {{30, 40, 10, 20}, {0, 0, 0, 0}},
};

// Starts a fresh run as a definition would have left it, at seed.
void BecomePlayer(GameRun& run, const Build& build, std::uint32_t seed) {
  static_cast<TFighter&>(run.Player) = MakeFighter(build);
  run.RandomState = seed;
}

void ExpectSame(const BattleRecord& engine, const ShownBattle& shown, const std::string& where) {
  EXPECT_EQ(engine.InvariantBreaks, 0u) << where;
  EXPECT_EQ(engine.Outcome, shown.Outcome) << where;
  EXPECT_EQ(engine.Turns, shown.Turns) << where;
  EXPECT_EQ(engine.PlayerHP, shown.PlayerHP) << where;
}

// Every policy the simulator knows, so that a new one is held to the game
// from the start.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const PolicyEntry& entry : Policies()) names.emplace_back(entry.Name);
  return names;
}

// The matchups a policy is compared on: all of them, except that those that
// play from solved tables, which take from seconds to minutes each to
// solve, play the one enemy whose table is cheap (黒野大地, one plan a turn)
// with every build they take (超反応 is out of a solve's reach).
bool Compared(const std::string& name, const Build& build, std::int32_t enemy) {
  if (PolicyTables(name) == TableUse::None) return true;
  return enemy == RosterSize - 1 && build.Talents[HyperReaction] == 0;
}

TEST(Equivalence, EveryEnemyBattleByBattle) {
  ASSERT_GE(Names().size(), 4u);
  std::size_t battles = 0;
  std::size_t expected = 0;
  for (const std::string& name : Names()) {
    TableStore::Shared().Configure("", PlanSet::Candidates, PolicyTables(name) == TableUse::Values);
    for (const Build& build : Builds) {
      for (std::int32_t enemy = 0; enemy < RosterSize; ++enemy) {
        if (!Compared(name, build, enemy)) continue;
        expected += 4;
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
          const std::string where = name + " build " + StatsText(build) + " " + TalentLetters(build) +
                                    " enemy " + std::to_string(enemy) + " seed " + std::to_string(seed);
          Typed typed;
          const auto policy = MakePolicy(name);
          Recorder recorder(*policy, typed);
          const BattleRecord engine =
              SimulateBattle(MakeFighter(build), enemy, recorder, {seed, PolicyStream(1, seed)});

          Typist typist(typed);
          GameRun run;
          BecomePlayer(run, build, seed);
          run.Io.Bind(typist);
          std::string result;
          Battle(run.Io, enemy, run.Player, run.RandomState, run.TitleList, result);
          run.Io.FlushOutput();

          EXPECT_TRUE(typed.Slots.empty()) << where << ": the game asked fewer times";
          EXPECT_EQ(result, ResultText(engine.Outcome)) << where;
          const std::vector<ShownBattle> shown = ReadBattles(typist.Output());
          ASSERT_EQ(shown.size(), 1u) << where;
          ExpectSame(engine, shown[0], where);
          EXPECT_EQ(run.Player.CurStats[StatHP], engine.PlayerHP) << where;
          ++battles;
        }
      }
    }
  }
  EXPECT_EQ(battles, expected);
}

class HuntEquivalence : public ::testing::Test {
 protected:
  void SetUp() override { velkor::test::CopyGameData(dir_.Path()); }

  // Plays seed's hunt both ways and compares them battle by battle; gives
  // the number of battles.
  std::size_t Compare(const std::string& name, const Build& build, std::uint32_t seed, GameRun& run) {
    const std::string where =
        name + " build " + StatsText(build) + " " + TalentLetters(build) + " seed " + std::to_string(seed);
    Typed typed;
    const auto policy = MakePolicy(name);
    Recorder recorder(*policy, typed);
    std::vector<BattleRecord> engine;
    const HuntRecord hunt =
        SimulateHunt(MakeFighter(build), recorder, {seed, PolicyStream(1, seed)}, &engine);

    BecomePlayer(run, build, seed);
    run.Report.ReadLocale();
    Typist typist(typed);
    run.Io.Bind(typist);
    Main(run);
    run.Io.Unbind();

    EXPECT_TRUE(typed.Slots.empty() && typed.Candidates.empty()) << where << ": the game asked fewer times";
    const std::vector<ShownBattle> shown = ReadBattles(typist.Output());
    EXPECT_EQ(shown.size(), engine.size()) << where;
    for (std::size_t i = 0; i < std::min(shown.size(), engine.size()); ++i) {
      const std::string battle = where + " battle " + std::to_string(i + 1);
      EXPECT_EQ(shown[i].Enemy, RosterEntry(engine[i].Enemy).Name.Text()) << battle;
      ExpectSame(engine[i], shown[i], battle);
    }
    EXPECT_EQ(hunt.Kills, static_cast<std::int32_t>(engine.size()) - (hunt.Ending ? 0 : 1)) << where;
    EXPECT_EQ(hunt.Ending, run.TitleList.ends_with("【黒野】"_cp)) << where;
    return engine.size();
  }

  velkor::test::ScopedTempDir dir_;
  velkor::test::ScopedWorkingDir inside_{dir_.Path()};
};

// The policies that play from solved tables are left out here: a hunt would
// solve a table for every enemy.
TEST_F(HuntEquivalence, WholeHuntsRoundByRound) {
  std::size_t battles = 0;
  for (const std::string& name : Names()) {
    if (PolicyTables(name) != TableUse::None) continue;
    for (const Build& build : Builds) {
      for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        GameRun run;
        battles += Compare(name, build, seed, run);
      }
    }
  }
  EXPECT_GT(battles, 60u);  // deep enough to mean something
}

// With this build and seed the greedy policy kills all twelve, so the last
// rounds, the held-back enemies and the ending are compared too.
TEST_F(HuntEquivalence, ARunThatReachesTheEnding) {
  const Build strong{{30, 30, 10, 30}, {0, 0, 0, 0}};
  GameRun run;
  EXPECT_EQ(Compare("greedy", strong, 60, run), 12u);
  EXPECT_TRUE(run.TitleList.ends_with("【黒野】"_cp));
}

}  // namespace
}  // namespace velkor::sim

// The look-ahead that scores its copies by the solved table: a copy the turn
// leaves standing is worth its state's chance in the table. (How much it
// wins is measured, not tested: the matchups where the table matters take
// minutes to solve.)
#include "sim/solved_lookahead_policy.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>

#include "battle/battle_state.h"
#include "sim/best_tables.h"
#include "sim/build.h"
#include "sim/greedy_policy.h"
#include "sim/roster_entry.h"
#include "sim/turn_model.h"

namespace velkor::sim {
namespace {

// A fast fighter of few hit points against 鬼: a small table whose chances
// differ from state to state.
const Build Quick{{4, 40, 21, 35}, {}};
constexpr std::int32_t Oni = 6;
// A little more HP and less defense: sure wins against 鬼, some of them
// won by the greedy plan and some only by other plans.
const Build Sturdier{{10, 40, 15, 35}, {}};

// What a copy the turn left standing is worth, from outside.
class Scorer : public SolvedLookaheadPolicy {
 public:
  using SolvedLookaheadPolicy::PlayOn;
};

// Sets scorer playing battle, build's first against 鬼; the matchup's
// table, with its values.
const MatchupTable& Playing(Scorer& scorer, BattleState& battle, const Build& build = Quick) {
  TableStore::Shared().Configure("", PlanSet::Candidates, true);
  SetUpBattle(battle, MakeFighter(build), RosterEntry(Oni), 1);
  scorer.Meet(RosterEntry(Oni));
  scorer.PlanActions(battle);  // the battle it plays, whose table it takes
  return *TableStore::Shared().Get(build, Oni);
}

TEST(SolvedLookahead, ACopyLeftStandingIsWorthItsStatesChance) {
  Scorer scorer;
  BattleState battle;
  const SolvedTable& table = Playing(scorer, battle).Table;
  struct Case {
    std::int32_t playerHP, enemyHP;
    std::array<std::int32_t, 2> decoys, guards;
  };
  // Low HP, where the chances differ from state to state, and tokens on
  // each side in turn, so that a state taken for another shows.
  const Case cases[] = {
      {15, 60, {0, 0}, {0, 0}}, {15, 60, {1, 0}, {0, 0}}, {15, 60, {0, 1}, {0, 0}},
      {15, 60, {0, 0}, {1, 0}}, {15, 60, {0, 0}, {0, 3}}, {5, 1, {3, 3}, {3, 3}},
  };
  std::set<float> chances;
  for (const Case& c : cases) {
    BattleState copy = battle;
    copy.PlayerFighter.CurStats[StatHP] = c.playerHP;
    copy.CurrentEnemy.CurStats[StatHP] = c.enemyHP;
    copy.DecoyTokens = c.decoys;
    copy.GuardTokens = c.guards;
    const TurnStart state = StateOf(copy);
    const float chance = table.Value[table.Index(c.playerHP, c.enemyHP, state.TokenIndex)];
    std::vector<TurnChance> turns;
    // Read to the nearest 2^-14: the solve's floats are not finer than that.
    EXPECT_NEAR(scorer.PlayOn(copy, turns, {}), chance, 1.0 / 32768) << c.playerHP << " " << c.enemyHP;
    chances.insert(chance);
  }
  EXPECT_EQ(chances.size(), std::size(cases)) << "each state a chance of its own, none of them 0 or 1";
  EXPECT_FALSE(chances.contains(0.0f) || chances.contains(1.0f));
  // Beyond the table's bounds the mix is played on: a win or a loss.
  BattleState beyond = battle;
  beyond.CurrentEnemy.CurStats[StatHP] = table.EnemyHP + 1;
  std::vector<TurnChance> turns;
  const double played = scorer.PlayOn(beyond, turns, {});
  EXPECT_TRUE(played == 0.0 || played == 1.0) << played;
}

// The solve sums chances in floats, so a state it all but wins may hold a
// little more than 1. A copy scores at most a win all the same: the rounds
// drop a candidate that cannot catch up even by winning every copy left,
// and a copy worth more than a win would make that depend on the order of
// play (and so on the battles a thread had played before).
TEST(SolvedLookahead, ACopyScoresAtMostAWin) {
  Scorer scorer;
  BattleState battle;
  const SolvedTable& table = Playing(scorer, battle).Table;
  int aboveOne = 0;
  std::vector<TurnChance> turns;
  for (std::int32_t tokens = 0; tokens < 256; ++tokens) {
    BattleState copy = battle;
    copy.DecoyTokens = {tokens & 3, (tokens >> 2) & 3};
    copy.GuardTokens = {(tokens >> 4) & 3, tokens >> 6};
    for (std::int32_t playerHP = 1; playerHP <= table.PlayerHP; ++playerHP) {
      for (std::int32_t enemyHP = 1; enemyHP <= table.EnemyHP; ++enemyHP) {
        copy.PlayerFighter.CurStats[StatHP] = playerHP;
        copy.CurrentEnemy.CurStats[StatHP] = enemyHP;
        if (table.Value[table.Index(playerHP, enemyHP, StateOf(copy).TokenIndex)] > 1.0f) ++aboveOne;
        const double scored = scorer.PlayOn(copy, turns, {});
        ASSERT_TRUE(scored >= 0.0 && scored <= 1.0) << scored << " at " << playerHP << " " << enemyHP;
      }
    }
  }
  EXPECT_GT(aboveOne, 0) << "no state of the table shows the float sums' excess";
}

// Where the table proves a win, every candidate may win every copy drawn.
// The plan played must be proven to win whatever the draws, and not only
// have won the copies (the greedy plan that took such ties lost one battle
// in twenty of 35/25/5/35's against 鬼); where the greedy plan is proven to
// win, it is played, since its hits end the battle soonest (the table's
// choice among sure wins made some battles last hundreds of turns).
TEST(SolvedLookahead, ASureWinIsPlayedAsOneQuickly) {
  Scorer scorer;
  BattleState battle;
  const MatchupTable& matchup = Playing(scorer, battle, Sturdier);
  const SolvedTable& table = matchup.Table;
  TurnModel model(MakeFighter(Sturdier), RosterEntry(Oni));
  std::vector<TurnOutcome> outcomes;
  const auto worth = [&](const Plan& plan, std::int32_t playerHP, std::int32_t enemyHP) {
    model.Outcomes(0, plan, outcomes);
    double sum = 0;
    for (const TurnOutcome& o : outcomes) sum += o.Chance * EndValue(table, o, playerHP, enemyHP);
    return sum;
  };
  GreedyPolicy greedy;
  std::vector<LookaheadPolicy::Candidate> candidates;
  const std::int32_t speed = battle.PlayerFighter.CurStats[StatSpeed];
  LookaheadPolicy::Candidates(greedy.TableFor(battle.PlayerFighter.CurStats[StatAttack], speed,
                                              battle.CurrentEnemy.CurStats[StatDefense]),
                              0, speed, speed, 0, candidates);
  const Plan hits = candidates.front().First;
  int sure = 0;
  int hitsProven = 0;
  for (std::int32_t playerHP = 1; playerHP <= table.PlayerHP; playerHP += 3) {
    for (std::int32_t enemyHP = 1; enemyHP <= table.EnemyHP; enemyHP += 3) {
      BattleState now = battle;  // no tokens yet
      now.PlayerFighter.CurStats[StatHP] = playerHP;
      now.CurrentEnemy.CurStats[StatHP] = enemyHP;
      now.HPLost[EnemySide] = table.EnemyHP - enemyHP;  // as the screen printed it
      if (table.Value[table.Index(playerHP, enemyHP, 0)] < 1.0f - 1e-6f) continue;
      ++sure;
      scorer.PlanActions(now);
      const Plan& played = now.ActionPlan[PlayerSide];
      EXPECT_GE(worth(played, playerHP, enemyHP), 1 - 1.0 / 16384) << playerHP << " " << enemyHP;
      if (worth(hits, playerHP, enemyHP) < 1 - 1.0 / 32768) continue;
      ++hitsProven;
      EXPECT_EQ(played, hits) << playerHP << " " << enemyHP;
    }
  }
  EXPECT_GT(sure, 0) << "no sure win in the table";
  EXPECT_GT(hitsProven, 0) << "no sure win that the greedy plan wins";
  EXPECT_LT(hitsProven, sure) << "no sure win that only other plans win";
}

}  // namespace
}  // namespace velkor::sim

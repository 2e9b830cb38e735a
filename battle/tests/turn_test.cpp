/*
 * Tests one turn of battle. DecideInitiative picks which side acts first, and BattleTurn asks for
 * both plans, plays the five slots by turns and closes with a Show. Decide builds a fresh bench
 * for each call and returns the first side together with the random state afterwards, so a test
 * can check both who moved first and how many numbers were drawn. Turn sets up ユウ against 鬼 with a
 * script of player plans and can play several turns on the same state.
 */
#include "battle/turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/tests/battle_fixture.h"
#include "data/random_source.h"
#include "platform/cp932_literal.h"

namespace velkor {
namespace {

using test::BattleBench;
using test::NoPlan;
using test::Oni;
using Told = std::vector<std::string>;

struct Initiative {
  int first;
  std::uint32_t stateAfter;
};

Initiative Decide(std::uint32_t seed, bool playerQuick, bool enemyQuick, std::int32_t playerSpeed,
                  std::int32_t enemySpeed) {
  BattleBench bench(seed);
  BattleState& battle = bench.State;
  bench.SetUnhurtYuu({100, 20, 25, playerSpeed});
  bench.Player.Talents[Quick] = playerQuick ? 1 : 0;
  TEnemy enemy = Oni();
  enemy.CurStats[StatSpeed] = enemySpeed;
  enemy.Talents[Quick] = enemyQuick ? 1 : 0;
  bench.StartBattle(enemy);
  BattleOutcome result = BattleOutcome::Undecided;
  TurnContext turn(result, bench.Agent, bench.Screen);
  DecideInitiative(battle, turn);
  EXPECT_EQ(turn.SecondSide, 1 - turn.FirstSide);
  EXPECT_EQ(bench.Screen.Told, Told{});  // nothing is said about it
  return {turn.FirstSide, battle.RandomState};
}

// Speed does not matter here: 0 against 100 still goes first when only that side holds Quick.
TEST(DecideInitiative, ALoneQuickFighterGoesFirstWithoutADraw) {
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    const Initiative player = Decide(seed, true, false, 0, 100);
    EXPECT_EQ(player.first, PlayerSide);
    EXPECT_EQ(player.stateAfter, seed);
    const Initiative enemy = Decide(seed, false, true, 100, 0);
    EXPECT_EQ(enemy.first, EnemySide);
    EXPECT_EQ(enemy.stateAfter, seed);
  }
}

// Quick on both sides works the same as on neither. Otherwise the player goes first in proportion
// to its share of the speeds: 0 against 10 never, 10 against 0 always, 1 against 3 about a quarter
// of the time, and 30 against 10 about three quarters.
TEST(DecideInitiative, OtherwiseADrawWeightedByTheSpeeds) {
  struct Case {
    bool quick;  // both hold it, or neither
    std::int32_t playerSpeed, enemySpeed;
    int lowPlayerFirst, highPlayerFirst;  // of 1000 seeds
  };
  const Case cases[] = {
      {false, 0, 0, 440, 560},  // both count as 1
      {true, 0, 0, 440, 560},  {false, 0, 10, 0, 0},      {true, 10, 0, 1000, 1000},
      {false, 1, 3, 210, 290}, {false, 30, 10, 710, 790},
  };
  for (const Case& c : cases) {
    int playerFirst = 0;
    for (std::uint32_t i = 0; i < 1000; ++i) {
      const std::uint32_t seed = i * 2654435761u;
      const Initiative got = Decide(seed, c.quick, c.quick, c.playerSpeed, c.enemySpeed);
      if (got.first == PlayerSide) ++playerFirst;
      // One step is taken from every seed, even when a zero speed makes the outcome certain.
      EXPECT_EQ(got.stateAfter, seed * 134775813u + 1u);  // exactly one draw
    }
    EXPECT_GE(playerFirst, c.lowPlayerFirst) << c.playerSpeed << " against " << c.enemySpeed;
    EXPECT_LE(playerFirst, c.highPlayerFirst) << c.playerSpeed << " against " << c.enemySpeed;
  }
}

TEST(DecideInitiative, TheDrawIsBelowThePlayersSpeed) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    std::uint32_t state = seed;
    // The draw is below the sum 12, and the player goes first when it falls below its own speed of
    // 7.
    const bool playerFirst = DrawInt(state, 7 + 5) < 7;
    EXPECT_EQ(Decide(seed, false, false, 7, 5).first, playerFirst ? PlayerSide : EnemySide) << seed;
  }
}

// A turn of ユウ (speed 25) against 鬼 whose only weight is given; the
// player's plans come from plans, one a turn.
struct Turn {
  Turn(std::vector<test::Plan> plans, std::array<std::int32_t, ActionCount> weights, bool playerQuick) {
    // Speed 25 is ユウ's budget of points each turn, and attack 60 through 鬼's defense 25 makes
    // SwordPlay deal 120.
    bench.SetUnhurtYuu({100, 60, 25, 25});
    bench.Player.Talents[Quick] = playerQuick ? 1 : 0;
    bench.StartBattle(Oni(weights));
    bench.Agent.Plans.assign(plans.begin(), plans.end());
  }
  void Play() { BattleTurn(bench.State, bench.Agent, bench.Screen, result); }

  BattleBench bench;
  BattleOutcome result = BattleOutcome::Victory;  // left from an earlier battle; the turn clears it
};

constexpr std::array<std::int32_t, ActionCount> EndsAtOnce{0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr std::array<std::int32_t, ActionCount> AttacksOnly{1, 0, 0, 0, 0, 0, 0, 0, 0};

// What a phase shows of an action that hits: the screen with its
// announcement, then the damage, each followed by a pause.
Told Hit(const std::string& announcement, const std::string& damaged) {
  return {"Show", "Announce "_cp + announcement, "Pause", "Damaged "_cp + damaged, "Pause"};
}

// Neither side plans an action, so each marks only slot 0 done and finishes there. One plan is
// taken from the script.
TEST(BattleTurn, BothPlansEndingInPhaseZero) {
  Turn t({NoPlan}, EndsAtOnce, false);
  BattleState& battle = t.bench.State;
  t.Play();
  EXPECT_EQ(t.result, BattleOutcome::Undecided);
  EXPECT_TRUE(t.bench.Agent.Plans.empty());
  EXPECT_EQ(battle.PhaseDone[PlayerSide], (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(battle.PhaseDone[EnemySide], (std::array<bool, 5>{true, false, false, false, false}));
  EXPECT_EQ(t.bench.Screen.Told, Told{"Show"});  // only the closing screen
}

TEST(BattleTurn, OneSideGoesOnAloneAfterTheOtherHasEnded) {
  // 鬼 attacks four times with its 20 points; ユウ ends at once.
  Turn t({NoPlan}, AttacksOnly, true);
  BattleState& battle = t.bench.State;
  t.Play();
  // Each of 鬼's attacks deals 10, from attack 30 through defense 25. Four of them at a cost of 5
  // each use all 20 points.
  EXPECT_EQ(battle.PlayerFighter.CurStats[StatHP], 100 - 4 * 10);
  EXPECT_EQ(battle.ActionPoints[EnemySide], 0);
  // ユウ has ended, but each of its slots is still marked done while 鬼 plays on through all five.
  EXPECT_EQ(battle.PhaseDone[PlayerSide], (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(battle.PhaseDone[EnemySide], (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(t.result, BattleOutcome::Undecided);
  Told told;
  for (int attack = 0; attack < 4; ++attack) {
    const Told hit = Hit("鬼 攻撃"_cp, "ユウ 10"_cp);
    told.insert(told.end(), hit.begin(), hit.end());
  }
  told.push_back("Show");
  EXPECT_EQ(t.bench.Screen.Told, told);
}

TEST(BattleTurn, ADeathByTheFirstSideEndsTheTurnAtOnce) {
  // ユウ acts first and kills with a sword play of 120; 鬼's slot 0 is never reached.
  Turn t({{actSwordPlay, actEnd, actEnd, actEnd, actEnd}}, AttacksOnly, true);
  BattleState& battle = t.bench.State;
  battle.PlayerFighter.CurStats[StatSpeed] = battle.PlayerFighter.BaseStats[StatSpeed] =
      50;  // nothing left after it
  t.Play();
  EXPECT_EQ(t.result, BattleOutcome::Victory);
  // 100 - 120 = -20. The turn stops before 鬼's slot 0 is marked done, so ユウ takes no damage.
  EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], -20);
  EXPECT_FALSE(battle.PhaseDone[EnemySide][0]);
  EXPECT_EQ(battle.PlayerFighter.CurStats[StatHP], 100);
  Told told = Hit("ユウ 剣劇"_cp, "鬼 120"_cp);
  told.push_back("Show");  // the closing screen, with the enemy dead
  EXPECT_EQ(t.bench.Screen.Told, told);
}

// Two Guards at 4 each take 8 of the 25 points and leave 17 and two tokens. The second turn uses
// NoPlan: tokens on both sides carry over, while the plan and the points start again.
TEST(BattleTurn, TokensOutliveTheTurnAndPlansDoNot) {
  Turn t({{actGuard, actGuard, actEnd, actEnd, actEnd}, NoPlan}, EndsAtOnce, true);
  BattleState& battle = t.bench.State;
  battle.GuardTokens[EnemySide] = 2;
  t.Play();
  EXPECT_EQ(battle.GuardTokens[PlayerSide], 2);
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 17);
  t.Play();
  EXPECT_TRUE(t.bench.Agent.Plans.empty());
  EXPECT_EQ(battle.GuardTokens[PlayerSide], 2);
  EXPECT_EQ(battle.GuardTokens[EnemySide], 2);
  EXPECT_EQ(battle.ActionPlan[PlayerSide], NoPlan);
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 25);  // fresh points every turn
}

}  // namespace
}  // namespace velkor

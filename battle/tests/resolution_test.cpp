/*
 * Tests ResolveAttack, MakeToken and drivePhase on a Duel: ユウ against 鬼 in a freshly started
 * BattleBench, with chosen decoy and guard tokens on 鬼 and 25 and 20 action points. Each test
 * calls one function directly and compares the recording screen's lines, the stats, the points,
 * the tokens and the outcome with numbers worked out by hand. Every message the engine tells the
 * screen is recorded followed by its own Pause, and Shown builds that sequence for a whole phase.
 */
#include "battle/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/tests/battle_fixture.h"
#include "platform/cp932_literal.h"

namespace velkor {
namespace {

using test::BattleBench;
using test::Oni;
using Told = std::vector<std::string>;

// ユウ (attack 20) against 鬼 (defense 25, 100 HP), with the given tokens of 鬼.
struct Duel {
  explicit Duel(std::int32_t decoys = 0, std::int32_t guards = 0) {
    bench.SetYuu();
    bench.StartBattle(Oni());
    bench.State.DecoyTokens[EnemySide] = decoys;
    bench.State.GuardTokens[EnemySide] = guards;
    // ユウ has 25 points and 鬼 has 20. The drivePhase tests pay their costs from these, and Break
    // has points to take from.
    bench.State.ActionPoints = {25, 20};
  }
  void Resolve(int attacker, int target, std::uint8_t action) {
    ResolveAttack(bench.State, bench.Screen, attacker, target, action, result);
  }
  // A phase of side against the other, in a turn of this duel.
  void Phase(TurnContext& turn, int side) { drivePhase(bench.State, turn, side, 1 - side); }
  // Each call gives a fresh context at phase 0 with neither side finished. Tests that need a later
  // slot set turn.Phase themselves.
  TurnContext Turn() { return TurnContext(result, bench.Agent, bench.Screen); }

  BattleBench bench;
  BattleOutcome result = BattleOutcome::Undecided;
};

// Break takes its amount from 鬼's 20 action points and leaves HP at 100. Every other action takes
// HP and leaves the points at 20. A single guard token is used up in every guarded case.
TEST(ResolveAttack, DefenseAndGuardPerAction) {
  struct Case {
    std::uint8_t action;
    std::int32_t plain, guarded;
  };
  // Attack 20 against defense 25, without and with one guard token.
  const Case cases[] = {
      {actAttack, 7, 3},     {actImpact, 12, 4}, {actSnipe, 7, 3},
      {actWeakStrike, 4, 2}, {actBreak, 12, 4},  {actSwordPlay, 40, 13},
  };
  for (const Case& c : cases) {
    for (const std::int32_t guards : {0, 1}) {
      const std::int32_t amount = guards == 0 ? c.plain : c.guarded;
      Duel duel(0, guards);
      BattleState& battle = duel.bench.State;
      duel.Resolve(PlayerSide, EnemySide, c.action);
      Told told;
      // The guard message comes before the damage, and each is followed by its own pause.
      if (guards != 0) told = {"Guarded 鬼"_cp, "Pause"};
      if (c.action == actBreak) {
        // For example, Break through one guard deals 4, so 20 - 4 = 16 points are left.
        EXPECT_EQ(battle.ActionPoints[EnemySide], 20 - amount);
        EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], 100);
        told.insert(told.end(), {"Damaged 鬼 "_cp + std::to_string(amount) + " AP", "Pause"});
      } else {
        EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], 100 - amount)
            << int(c.action) << " guards " << guards;
        EXPECT_EQ(battle.ActionPoints[EnemySide], 20);
        told.insert(told.end(), {"Damaged 鬼 "_cp + std::to_string(amount), "Pause"});
      }
      EXPECT_EQ(duel.bench.Screen.Told, told) << int(c.action) << " guards " << guards;
      EXPECT_EQ(battle.GuardTokens[EnemySide], 0);
      EXPECT_EQ(duel.result, BattleOutcome::Undecided);
      EXPECT_EQ(battle.PlayerFighter.CurStats, (test::Stats{88, 20, 25, 25}));  // the actor is never harmed
    }
  }
}

// Two decoys are on 鬼, so in every case one is spent and one remains. Attack, Impact, WeakStrike
// and Break stop at the Evaded message and do not touch the guard. Snipe and SwordPlay show
// NotEvaded and then carry on exactly as an undecoyed hit would. For example, a guarded Snipe
// deals 3, so HP goes from 100 to 97.
TEST(ResolveAttack, DecoyEvadesAllButSnipeAndSwordPlay) {
  struct Case {
    std::uint8_t action;
    std::int32_t guards;
    Told told;
    std::int32_t hp, guardsLeft;
  };
  const Case cases[] = {
      {actAttack, 0, {"Evaded 鬼"_cp, "Pause"}, 100, 0},
      {actImpact, 1, {"Evaded 鬼"_cp, "Pause"}, 100, 1},  // an evaded hit leaves the guard
      {actWeakStrike, 1, {"Evaded 鬼"_cp, "Pause"}, 100, 1},
      {actBreak, 0, {"Evaded 鬼"_cp, "Pause"}, 100, 0},
      {actSnipe, 0, {"NotEvaded 鬼"_cp, "Pause", "Damaged 鬼 7"_cp, "Pause"}, 93, 0},
      {actSnipe,
       1,
       {"NotEvaded 鬼"_cp, "Pause", "Guarded 鬼"_cp, "Pause", "Damaged 鬼 3"_cp, "Pause"},
       97,
       0},
      {actSwordPlay,
       1,
       {"NotEvaded 鬼"_cp, "Pause", "Guarded 鬼"_cp, "Pause", "Damaged 鬼 13"_cp, "Pause"},
       87,
       0},
  };
  for (const Case& c : cases) {
    Duel duel(2, c.guards);
    BattleState& battle = duel.bench.State;
    duel.Resolve(PlayerSide, EnemySide, c.action);
    EXPECT_EQ(duel.bench.Screen.Told, c.told) << int(c.action);
    EXPECT_EQ(battle.DecoyTokens[EnemySide], 1);  // one decoy used, whatever happened
    EXPECT_EQ(battle.GuardTokens[EnemySide], c.guardsLeft);
    EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], c.hp);
    // Break is evaded too, so in no case are the points reached.
    EXPECT_EQ(battle.ActionPoints[EnemySide], 20);
  }
}

// Death is HP at or below zero after the blow. 7 HP minus the 7 of an Attack leaves exactly 0 and
// gives Victory, while 8 HP leaves 1 and the battle stays undecided.
TEST(ResolveAttack, ZeroHitPointsIsDeathForEitherSide) {
  {
    Duel duel;
    duel.bench.State.CurrentEnemy.CurStats[StatHP] = 7;
    duel.Resolve(PlayerSide, EnemySide, actAttack);
    EXPECT_EQ(duel.bench.State.CurrentEnemy.CurStats[StatHP], 0);
    EXPECT_EQ(duel.result, BattleOutcome::Victory);
  }
  {
    Duel duel;
    duel.bench.State.CurrentEnemy.CurStats[StatHP] = 8;
    duel.Resolve(PlayerSide, EnemySide, actAttack);
    EXPECT_EQ(duel.result, BattleOutcome::Undecided);
  }
  {
    Duel duel;
    BattleState& battle = duel.bench.State;
    battle.PlayerFighter.CurStats[StatHP] = 5;  // 鬼 attacks with 30 against defense 25: 10
    duel.Resolve(EnemySide, PlayerSide, actAttack);
    // HP is not clamped at zero: 5 - 10 leaves -5, which is still a Defeat.
    EXPECT_EQ(battle.PlayerFighter.CurStats[StatHP], -5);
    EXPECT_EQ(duel.bench.Screen.Told, (Told{"Damaged ユウ 10"_cp, "Pause"}));
    EXPECT_EQ(duel.result, BattleOutcome::Defeat);
  }
  {
    Duel duel;
    BattleState& battle = duel.bench.State;
    battle.PlayerFighter.CurStats[StatAttack] = 0;  // no damage is still announced
    duel.Resolve(PlayerSide, EnemySide, actAttack);
    EXPECT_EQ(duel.bench.Screen.Told, (Told{"Damaged 鬼 0"_cp, "Pause"}));
    EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], 100);
  }
}

// The 12 is Break's plain amount from attack 20 through defense 25, as in the table above. The
// points have no floor at zero, so 3 - 12 leaves -9.
TEST(ResolveAttack, BreakDrivesThePointsBelowZero) {
  Duel duel;
  duel.bench.State.ActionPoints[EnemySide] = 3;
  duel.Resolve(PlayerSide, EnemySide, actBreak);
  EXPECT_EQ(duel.bench.State.ActionPoints[EnemySide], -9);
  EXPECT_EQ(duel.bench.Screen.Told, (Told{"Damaged 鬼 12 AP"_cp, "Pause"}));
}

// Attack is at the int32 maximum, defense is zero, and HP is one above the int32 minimum. The
// SwordPlay blow saturates, so the subtraction cannot wrap round to a large positive HP.
TEST(ResolveAttack, HugeStatsDoNotOverflow) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  battle.PlayerFighter.CurStats[StatAttack] = 2147483647;
  battle.CurrentEnemy.CurStats[StatDefense] = 0;
  battle.CurrentEnemy.CurStats[StatHP] = -2147483647;
  duel.Resolve(PlayerSide, EnemySide, actSwordPlay);
  // This is the int32 minimum, written this way because 2147483648 on its own is not an int.
  EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], -2147483647 - 1);
  EXPECT_EQ(duel.result, BattleOutcome::Victory);
}

// A count below the limit goes up by one. At 3 the count stays and the screen is told the token
// was not made, which the recording shows as "full".
TEST(MakeToken, UpToThree) {
  struct Case {
    std::int32_t before, after;
    const char* told;
  };
  const Case cases[] = {
      {0, 1, "TokenMade ガード"_cp},
      {2, 3, "TokenMade ガード"_cp},
      {3, 3, "TokenMade ガード full"_cp},
  };
  for (const Case& c : cases) {
    test::RecordingScreen screen;
    std::int32_t count = c.before;
    MakeToken(screen, "ガード"_cp, count);
    EXPECT_EQ(count, c.after);
    EXPECT_EQ(screen.Told, (Told{c.told, "Pause"}));
  }
}

// What a phase shows of an action: the screen with its announcement, then
// one message at a time, each followed by a pause.
Told Shown(const std::string& announcement, const Told& messages) {
  // Show and Announce are told together, so a single pause follows both of them.
  Told told{"Show", "Announce "_cp + announcement, "Pause"};
  for (const std::string& message : messages) told.insert(told.end(), {message, "Pause"});
  return told;
}

// Attack costs 5 of ユウ's 25 points, and 鬼's guard turns its 7 into 3. Only slot 0 runs, and an
// action other than End leaves the side unfinished.
TEST(drivePhase, AnAttackThroughAGuard) {
  Duel duel(0, 1);
  BattleState& battle = duel.bench.State;
  duel.bench.SetPlan(PlayerSide, {actAttack, actSnipe, actWeakStrike, actEnd, actEnd});
  TurnContext turn = duel.Turn();
  duel.Phase(turn, PlayerSide);
  EXPECT_EQ(duel.bench.Screen.Told, Shown("ユウ 攻撃"_cp, {"Guarded 鬼"_cp, "Damaged 鬼 3"_cp}));
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 20);
  EXPECT_TRUE(battle.PhaseDone[PlayerSide][0]);
  EXPECT_FALSE(turn.SideFinished[PlayerSide]);
}

// Guard costs 4 (20 down to 16), even when the limit stops the token, because the cost is paid
// before MakeToken checks the count. Evade costs 7 (25 down to 18) and makes a decoy.
TEST(drivePhase, TokensOfTheActor) {
  for (const std::int32_t guards : {0, 3}) {
    Duel duel(0, guards);
    BattleState& battle = duel.bench.State;
    duel.bench.SetPlan(EnemySide, {actGuard, actEnd, actEnd, actEnd, actEnd});
    TurnContext turn = duel.Turn();
    duel.Phase(turn, EnemySide);
    EXPECT_EQ(duel.bench.Screen.Told,
              Shown("鬼 防御"_cp, {guards == 0 ? "TokenMade ガード"_cp : "TokenMade ガード full"_cp}));
    EXPECT_EQ(battle.ActionPoints[EnemySide], 16);  // paid also when saturated
    EXPECT_EQ(battle.GuardTokens[EnemySide], guards == 0 ? 1 : 3);
  }
  Duel duel;
  BattleState& battle = duel.bench.State;
  duel.bench.SetPlan(PlayerSide, {actEvade, actEnd, actEnd, actEnd, actEnd});
  TurnContext turn = duel.Turn();
  duel.Phase(turn, PlayerSide);
  EXPECT_EQ(battle.DecoyTokens[PlayerSide], 1);
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 18);
  EXPECT_EQ(duel.bench.Screen.Told, Shown("ユウ 回避"_cp, {"TokenMade デコイ"_cp}));
}

// SwordPlay costs more than 49 points. The slot is still announced, then NoPoints is told, nothing
// is paid or dealt, and the side is not finished.
TEST(drivePhase, NotEnoughPointsLosesTheSlot) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  battle.ActionPoints[PlayerSide] = 49;
  duel.bench.SetPlan(PlayerSide, {actAttack, actSwordPlay, actEnd, actEnd, actEnd});
  // Slot 0 is marked as already played, so the call at slot 1 runs as it would in the middle of a
  // turn.
  battle.PhaseDone[PlayerSide][0] = true;
  TurnContext turn = duel.Turn();
  turn.Phase = 1;
  duel.Phase(turn, PlayerSide);
  EXPECT_EQ(duel.bench.Screen.Told, Shown("ユウ 剣劇"_cp, {"NoPoints"}));
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 49);
  EXPECT_EQ(battle.CurrentEnemy.CurStats[StatHP], 100);
  EXPECT_FALSE(turn.SideFinished[PlayerSide]);
}

// A slot holding End only marks the side finished. Later slots are still marked done but are not
// carried out, so no points move and the screen is told nothing.
TEST(drivePhase, EndAndFinishedSidesShowNothing) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  duel.bench.SetPlan(PlayerSide, {actEnd, actAttack, actEnd, actEnd, actEnd});
  TurnContext turn = duel.Turn();
  duel.Phase(turn, PlayerSide);
  EXPECT_TRUE(turn.SideFinished[PlayerSide]);
  turn.Phase = 1;  // a later slot is not carried out once the plan has ended
  duel.Phase(turn, PlayerSide);
  EXPECT_EQ(duel.bench.Screen.Told, Told{});
  EXPECT_TRUE(battle.PhaseDone[PlayerSide][0]);
  EXPECT_TRUE(battle.PhaseDone[PlayerSide][1]);
  EXPECT_FALSE(battle.PhaseDone[PlayerSide][2]);
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 25);
  EXPECT_FALSE(turn.SideFinished[EnemySide]);
}

TEST(drivePhase, AnInvalidCodeIsReportedAndNothingElseHappens) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  // Code 9 lies past actSwordPlay, the highest action drivePhase carries out.
  battle.ActionPlan[EnemySide][0] = 9;
  TurnContext turn = duel.Turn();
  duel.Phase(turn, EnemySide);
  // The report takes its own pause.
  EXPECT_EQ(duel.bench.Screen.Told, Told{"Error drivePhase in BattleTurn"});
  // The slot is marked done, but nothing is paid and the side stays unfinished.
  EXPECT_EQ(battle.ActionPoints[EnemySide], 20);
  EXPECT_TRUE(battle.PhaseDone[EnemySide][0]);
  EXPECT_FALSE(turn.SideFinished[EnemySide]);
  EXPECT_EQ(battle.InvariantBreaks, 1u);

  // Where nobody watches, the battle still counts it.
  BattleState unwatched = battle;
  unwatched.InvariantBreaks = 0;
  NullBattleScreen nobody;
  TurnContext quiet(duel.result, duel.bench.Agent, nobody);
  drivePhase(unwatched, quiet, EnemySide, PlayerSide);
  EXPECT_EQ(unwatched.InvariantBreaks, 1u);
}

// With HyperReaction, the planned Attack in slot 1 is replaced by the agent's answer, which was
// offered slot 1 and the 4 points left. WeakStrike then costs 3 (4 down to 1) and deals 4.
TEST(drivePhase, HyperReactionPlayerChoosesWithThePointsLeftNow) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  battle.PlayerFighter.Talents[HyperReaction] = 1;
  battle.ActionPoints[PlayerSide] = 4;  // what earlier phases and a "崩し" have left
  duel.bench.SetPlan(PlayerSide, {actAttack, actEnd, actEnd, actEnd, actEnd});
  battle.PhaseDone[PlayerSide][0] = true;
  duel.bench.Agent.Choices = {actWeakStrike};
  TurnContext turn = duel.Turn();
  turn.Phase = 1;
  duel.Phase(turn, PlayerSide);
  using Offer = std::pair<int, std::int32_t>;
  EXPECT_EQ(duel.bench.Agent.Offered, (std::vector<Offer>{{1, 4}}));
  EXPECT_EQ(battle.ActionPlan[PlayerSide][1], actWeakStrike);
  EXPECT_EQ(duel.bench.Screen.Told, Shown("ユウ 弱撃"_cp, {"Damaged 鬼 4"_cp}));
  EXPECT_EQ(battle.ActionPoints[PlayerSide], 1);
}

// After End is chosen, SideFinished skips the question in every later slot, though each slot is
// still marked done.
TEST(drivePhase, HyperReactionSideThatEndsIsNotAskedAgain) {
  Duel duel;
  BattleState& battle = duel.bench.State;
  battle.PlayerFighter.Talents[HyperReaction] = 1;
  duel.bench.Agent.Choices = {actEnd};
  TurnContext turn = duel.Turn();
  duel.Phase(turn, PlayerSide);
  EXPECT_TRUE(turn.SideFinished[PlayerSide]);
  for (turn.Phase = 1; turn.Phase < 5; ++turn.Phase) duel.Phase(turn, PlayerSide);
  EXPECT_EQ(duel.bench.Agent.Offered.size(), 1u);
  EXPECT_EQ(duel.bench.Screen.Told, Told{});
  EXPECT_EQ(battle.PhaseDone[PlayerSide], (std::array<bool, 5>{true, true, true, true, true}));
}

// The enemy draws through RateAction with the points it has at that moment. With 8 it plays Break,
// which takes 12 of ユウ's 25 points and leaves 13. With 7 it ends and the points stay 25.
TEST(drivePhase, HyperReactionEnemyDrawsWithItsPointsLeft) {
  // Below the cost of its only weighted action it ends; with enough it acts.
  for (const std::int32_t points : {7, 8}) {
    Duel duel;
    BattleState& battle = duel.bench.State;
    battle.CurrentEnemy.Talents[HyperReaction] = 1;
    battle.CurrentEnemy.ActionRate = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    battle.ActionPoints[EnemySide] = points;
    TurnContext turn = duel.Turn();
    turn.Phase = 2;
    duel.Phase(turn, EnemySide);
    EXPECT_EQ(battle.ActionPlan[EnemySide][2], points == 8 ? actBreak : actEnd);
    EXPECT_EQ(turn.SideFinished[EnemySide], points != 8);
    EXPECT_EQ(battle.ActionPoints[PlayerSide], points == 8 ? 13 : 25);
    EXPECT_TRUE(duel.bench.Agent.Offered.empty());  // the player is not asked for the enemy
  }
}

}  // namespace
}  // namespace velkor

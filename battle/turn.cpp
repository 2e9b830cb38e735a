/*
 * Plays one battle turn: it clears both plans and phase flags, then gets the enemy's plan and the
 * initiative either by drawing them or by replaying a TurnChance kept for the same generator
 * state. Next it lets the player plan, sets each side's action points to its current speed and
 * alternates the two sides through the phases. PlayPhases starts at turn.Phase, so a caller
 * resuming a turn part-way must already have set the plans, the initiative and the points.
 */
#include "battle/turn.h"

#include <cstdint>

#include "battle/think.h"
#include "data/tables.h"

namespace velkor {

void DecideInitiative(BattleState& battle, TurnContext& turn) {
  const bool playerQuick = battle.Fighters(PlayerSide).HasTalent(Quick);
  const bool enemyQuick = battle.Fighters(EnemySide).HasTalent(Quick);
  if (playerQuick != enemyQuick) {
    turn.FirstSide = playerQuick ? PlayerSide : EnemySide;
  } else {
    // The draw below a+b picks the player when it falls below a: speeds 30 and 10 give a bound of
    // 40, and draws 0 to 29 put the player first, 3 times in 4.
    std::int64_t a = battle.Fighters(PlayerSide).CurStats[StatSpeed];
    std::int64_t b = battle.Fighters(EnemySide).CurStats[StatSpeed];
    // Two zero speeds would give a bound of zero; setting both to one makes it an even draw.
    if (a == 0 && b == 0) a = b = 1;
    // The source draws below a 32-bit bound; halving keeps the odds.
    while (a + b > INT32_MAX) {
      a /= 2;
      b /= 2;
    }
    const std::int32_t r = battle.Draw(static_cast<std::int32_t>(a + b));
    turn.FirstSide = r < a ? PlayerSide : EnemySide;
  }
  // The two sides are numbered so that 1 minus one side is the other.
  turn.SecondSide = 1 - turn.FirstSide;
}

void BattleTurn(BattleState& battle, PlayerAgent& agent, BattleScreen& screen, BattleOutcome& result) {
  // A fresh chance is not Kept, so nothing is replayed and every draw is made here.
  TurnChance fresh;
  BattleTurn(battle, fresh, agent, screen, result);
}

void BattleTurn(BattleState& battle, TurnChance& chance, PlayerAgent& agent, BattleScreen& screen,
                BattleOutcome& result) {
  for (auto& plan : battle.ActionPlan) plan.fill(actEnd);
  for (auto& done : battle.PhaseDone) done.fill(false);

  // The enemy plans first, so its plan is there while the player plans.
  const bool plansAhead = !battle.Fighters(EnemySide).HasTalent(HyperReaction);
  // A replay needs all three: an enemy that plans ahead, a kept chance, and a generator in exactly
  // the state that chance began from.
  const bool replay = plansAhead && chance.Kept && chance.StateBefore == battle.RandomState;
  if (replay) {
    battle.ActionPlan[EnemySide] = chance.EnemyPlan;
    // Jumping to the state after the plan lets later draws go on as if the plan had just been
    // drawn.
    battle.RandomState = chance.StateAfterPlan;
  } else {
    chance.Kept = false;
    chance.StateBefore = battle.RandomState;
    // If the count of invariant breaks grows while the plan is drawn, that plan is not kept for
    // other copies.
    const std::uint32_t breaks = battle.InvariantBreaks;
    if (plansAhead) PlanEnemyActions(battle, screen);
    chance.EnemyPlan = battle.ActionPlan[EnemySide];
    chance.StateAfterPlan = battle.RandomState;
    chance.Kept = plansAhead && breaks == battle.InvariantBreaks;
  }
  if (!battle.Fighters(PlayerSide).HasTalent(HyperReaction)) agent.PlanActions(battle);

  TurnContext turn(result, agent, screen);
  // The player's planning draws nothing; were it to, the initiative drawn
  // after it would not be the one kept.
  const bool planned = battle.RandomState == chance.StateAfterPlan;
  if (replay && planned) {
    turn.FirstSide = chance.FirstSide;
    turn.SecondSide = 1 - turn.FirstSide;
    battle.RandomState = chance.StateAfter;
  } else {
    // Kept survives only when this call drew the plan itself and the player's planning drew
    // nothing. A replay that the player's draws spoil clears it, so the next copy draws afresh.
    chance.Kept = chance.Kept && !replay && planned;
    DecideInitiative(battle, turn);
    chance.FirstSide = turn.FirstSide;
    chance.StateAfter = battle.RandomState;
  }

  battle.ActionPoints[PlayerSide] = battle.Fighters(PlayerSide).CurStats[StatSpeed];
  battle.ActionPoints[EnemySide] = battle.Fighters(EnemySide).CurStats[StatSpeed];
  turn.SideFinished = {false, false};
  // The outcome is reset before the phases, so only a death in this turn can end them.
  result = BattleOutcome::Undecided;

  PlayPhases(battle, turn);

  screen.Show(battle);
}

void PlayPhases(BattleState& battle, TurnContext& turn, bool firstActed) {
  const auto over = [&turn] {
    return turn.Result != BattleOutcome::Undecided || (turn.SideFinished[0] && turn.SideFinished[1]);
  };
  for (; turn.Phase < SlotCount; ++turn.Phase) {
    // firstActed skips the first side only in the starting phase. Resuming at phase 2 plays the
    // second side in phase 2, then both sides in each later phase.
    if (!firstActed) {
      drivePhase(battle, turn, turn.FirstSide, turn.SecondSide);
      if (over()) break;
    }
    firstActed = false;
    drivePhase(battle, turn, turn.SecondSide, turn.FirstSide);
    if (over()) break;
  }
}

}  // namespace velkor

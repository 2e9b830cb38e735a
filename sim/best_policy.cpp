/*
 * BestPolicy plays each turn from the solved table of the current matchup, which matchup_ fetches
 * and keeps while the build and enemy stay the same. When there is no table, the state lies
 * outside it, or the table holds no choices, greedy_ plans instead. With 心眼 the table's values
 * score each plan against the enemy's shown plan one turn ahead. SelectAction is always greedy's,
 * and in a hunt the candidate with the highest solved start value is fought first.
 */
#include "sim/best_policy.h"

#include <algorithm>

#include "sim/roster_entry.h"

namespace velkor::sim {

const Plan& BestPolicy::AgainstShown(const MatchupTable& matchup, const TurnStart& now, const Plan& shown) {
  TurnModel& model = matchup_.Turns();
  const std::vector<Plan>& plans = matchup.Plans[static_cast<std::size_t>(now.TokenIndex)];
  // The chance that the player acts first weights the two turn orders.
  const double first = model.PlayerFirst();
  // The best; among plans as good within the solve's convergence, one that
  // hurts somebody, as the table's own choices are made.
  const double near = 8 * ConvergedWithin;
  std::size_t chosen = 0;
  double best = -1;
  bool hurts = false;
  for (std::size_t p = 0; p < plans.size(); ++p) {
    double value = 0;
    bool hurt = false;
    for (const int side : {PlayerSide, EnemySide}) {
      const double odds = side == PlayerSide ? first : 1 - first;
      // A turn order with no chance of happening is not played.
      if (odds <= 0) continue;
      const TurnOutcome o = model.Play(now.TokenIndex, plans[p], shown, side);
      value += odds * EndValue(matchup.Table, o, now.PlayerHP, now.EnemyHP);
      hurt = hurt || o.Hits > 0;
    }
    // A plan replaces the current one if it is clearly better, or if it is about as good and hurts
    // while the current one does not. best keeps the maximum, so with best 0.50 and near 0.01, a
    // hurting plan at 0.495 is chosen and the bar stays 0.50.
    if (value > best + near || (value > best - near && hurt && !hurts)) {
      chosen = p;
      best = std::max(best, value);
      hurts = hurt;
    }
  }
  return plans[chosen];
}

void BestPolicy::PlanActions(BattleState& battle) {
  const MatchupTable* matchup = matchup_.Of(battle);
  const TurnStart now = StateOf(battle);
  const SolvedTable* table = matchup != nullptr ? &matchup->Table : nullptr;
  // Greedy plans when there is no table, when the hit points fall outside it, or when it has
  // neither choices nor 心眼.
  if (table == nullptr || !table->Holds(now.PlayerHP, now.EnemyHP) ||
      (table->Choice.empty() && !table->MindEye)) {
    // Out of the solve's reach: the greedy plan stands in.
    greedy_.PlanActions(battle);
    return;
  }
  if (table->MindEye) {
    SetPlayerPlan(battle, AgainstShown(*matchup, now, EnemyPlanOf(battle)));
    return;
  }
  const std::vector<Plan>& plans = matchup->Plans[static_cast<std::size_t>(now.TokenIndex)];
  const std::uint16_t choice = table->Choice[table->Index(now.PlayerHP, now.EnemyHP, now.TokenIndex)];
  // A stored choice past the end of this token state's plans falls back to plan 0.
  SetPlayerPlan(battle, plans[choice < plans.size() ? choice : 0]);
}

void BestPolicy::SelectAction(BattleState& battle, int slot, std::int32_t points) {
  greedy_.SelectAction(battle, slot, points);
}

std::int32_t BestPolicy::ChooseCandidate(const HuntState& hunt, const TFighter& player) {
  const Build build = BuildOf(player);
  std::int32_t chosen = 0;
  double best = -1;
  // The strict comparison keeps the earliest candidate on a tie; Get solves a candidate's table if
  // it is not yet in the store.
  for (std::int32_t i = 0; i < hunt.CandidateCount; ++i) {
    const std::int32_t enemy = hunt.Candidates[static_cast<std::size_t>(i)];
    const double value = TableStore::Shared().Get(build, enemy)->Table.StartValue;
    if (value > best) {
      best = value;
      chosen = i;
    }
  }
  return chosen;
}

}  // namespace velkor::sim

#include "sim/solved_lookahead_policy.h"

#include "sim/turn_model.h"

namespace velkor::sim {

void SolvedLookaheadPolicy::PlanActions(BattleState& battle) {
  matchup_.Of(battle);
  LookaheadPolicy::PlanActions(battle);
}

double SolvedLookaheadPolicy::PlayOn(BattleState& copy, std::vector<TurnChance>& chances,
                                     const Candidate& candidate) {
  if (const MatchupTable* matchup = matchup_.Table()) {
    const SolvedTable& table = matchup->Table;
    const TurnStart next = StateOf(copy);
    if (!table.Value.empty() && table.Holds(next.PlayerHP, next.EnemyHP))
      return table.Value[table.Index(next.PlayerHP, next.EnemyHP, next.TokenIndex)];
  }
  return LookaheadPolicy::PlayOn(copy, chances, candidate);
}

}  // namespace velkor::sim

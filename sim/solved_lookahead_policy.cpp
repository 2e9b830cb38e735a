#include "sim/solved_lookahead_policy.h"

#include <algorithm>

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
    // The solve's float sums leave some chances a little above 1; the
    // rounds count on no copy scoring more than a win.
    if (!table.Value.empty() && table.Holds(next.PlayerHP, next.EnemyHP))
      return std::clamp<double>(table.Value[table.Index(next.PlayerHP, next.EnemyHP, next.TokenIndex)], 0.0,
                                1.0);
  }
  return LookaheadPolicy::PlayOn(copy, chances, candidate);
}

}  // namespace velkor::sim

#include "sim/solved_lookahead_policy.h"

#include <algorithm>
#include <cmath>

namespace velkor::sim {

namespace {

// The solve sums chances in floats, which drift from the truth by some
// millionths (a sure win may hold 1.0000062). A copy scores its chance to
// the nearest 2^-14, held to [0, 1]: no copy scores more than a win, which
// the rounds count on; every sure win scores exactly a win, so candidates
// that win every copy tie, and Favourite breaks the tie; and the scores sum
// exactly, in any order.
double Score(double chance) {
  constexpr double Steps = 16384;
  return std::clamp(std::round(chance * Steps) / Steps, 0.0, 1.0);
}

}  // namespace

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
      return Score(table.Value[table.Index(next.PlayerHP, next.EnemyHP, next.TokenIndex)]);
  }
  return LookaheadPolicy::PlayOn(copy, chances, candidate);
}

std::size_t SolvedLookaheadPolicy::Favourite(const Sight& sight, const std::vector<Candidate>& candidates) {
  const std::size_t none = candidates.size();
  const MatchupTable* matchup = matchup_.Table();
  if (matchup == nullptr || matchup->Table.Choice.empty() || matchup->Table.Value.empty()) return none;
  const SolvedTable& table = matchup->Table;
  if (!table.Holds(sight.PlayerHP, sight.EnemyHP)) return none;
  const int tokens = Tokens::Held(sight.Decoys[PlayerSide], sight.Guards[PlayerSide], sight.Decoys[EnemySide],
                                  sight.Guards[EnemySide])
                         .Index();
  const std::vector<Plan>& plans = matchup->Plans[static_cast<std::size_t>(tokens)];
  const std::size_t state = table.Index(sight.PlayerHP, sight.EnemyHP, tokens);
  const std::uint16_t choice = table.Choice[state];
  if (choice >= plans.size()) return none;
  const auto chosen = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const Candidate& c) { return c.First == plans[choice]; });
  const auto at = static_cast<std::size_t>(chosen - candidates.begin());
  if (at == none || at == 0) return at;
  // The greedy plan's hits end a battle soonest: it goes first where the
  // table proves it as good as the table's choice, whose worth is the
  // state's chance.
  return Worth(sight, tokens, candidates.front().First) >= Score(table.Value[state]) ? 0 : at;
}

double SolvedLookaheadPolicy::Worth(const Sight& sight, int tokens, const Plan& plan) {
  double worth = 0;
  for (const TurnOutcome& outcome : matchup_.Outcomes(tokens, plan))
    worth += outcome.Chance * EndValue(matchup_.Table()->Table, outcome, sight.PlayerHP, sight.EnemyHP);
  return Score(worth);
}

}  // namespace velkor::sim

#pragma once
// The look-ahead with exact endings: each turn it tries the same candidates
// on the same copies as the look-ahead, but a copy that the turn leaves
// standing is scored by the solved table of the matchup (the chance of
// winning from where the turn left both fighters, under the best play)
// instead of by playing the candidate's mix on to the end. The copies of
// this turn stay the look-ahead's, with what the screen has shown; only
// what comes after the turn is proven. Where a state lies beyond the
// table's bounds, the look-ahead's own play-out stands in.
//
// Where candidates tie, the table's own choice goes first: in a state the
// best play surely wins, every candidate may win every copy drawn, but only
// the table's choice is proven to win whatever the draws. Its sure wins are
// not the quickest: among them the table takes the plan likeliest to hurt
// somebody.

#include "sim/best_tables.h"
#include "sim/lookahead_policy.h"

namespace velkor::sim {

class SolvedLookaheadPolicy : public LookaheadPolicy {
 public:
  void PlanActions(BattleState& battle) override;

 protected:
  double PlayOn(BattleState& copy, std::vector<TurnChance>& chances, const Candidate& candidate) override;
  const Plan* Favoured(const Sight& sight) override;

 private:
  MatchupInPlay matchup_;  // of the battle being played
};

}  // namespace velkor::sim

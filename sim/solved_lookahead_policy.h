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
// the table's choice is proven to win whatever the draws. Where the table
// proves the greedy plan as good, the greedy plan goes first instead: its
// hits end a battle soonest, where the table's choice among sure wins is
// only the plan likeliest to hurt somebody.

#include "sim/best_tables.h"
#include "sim/lookahead_policy.h"
#include "sim/turn_model.h"

namespace velkor::sim {

class SolvedLookaheadPolicy : public LookaheadPolicy {
 public:
  void PlanActions(BattleState& battle) override;

 protected:
  double PlayOn(BattleState& copy, std::vector<TurnChance>& chances, const Candidate& candidate) override;
  std::size_t Favourite(const Sight& sight, const std::vector<Candidate>& candidates) override;

 private:
  // The chance of winning from sight's state by playing plan this turn and
  // the best play after it, as copies score it.
  double Worth(const Sight& sight, int tokens, const Plan& plan);

  MatchupInPlay matchup_;  // of the battle being played
};

}  // namespace velkor::sim

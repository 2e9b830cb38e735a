#pragma once
// The solved tables of the best play, shared by every thread of the program:
// each matchup (a build against a roster entry) is solved once, kept in
// memory for the rest of the run, and kept in the cache folder for the next
// one. One solve runs at a time, so that memory stays that of one solve.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sim/best_solver.h"
#include "sim/build.h"

namespace velkor::sim {

// What getting one table took.
struct TableNote {
  Build Character;
  std::int32_t Enemy = 0;
  PlanSet Plans = PlanSet::Candidates;
  bool Loaded = false;    // read from the cache folder
  bool Saved = false;     // written to it
  double CpuSeconds = 0;  // of the solve (or of reading the file)
  SolveReport Report;     // of the solve
  double StartValue = 0;
};

struct MatchupTable {
  SolvedTable Table;                     // without choices or values when the solve was out of reach
  std::vector<std::vector<Plan>> Plans;  // [tokens]: what the table's choices index
  TableNote Note;                        // how it was got
};

class TableStore {
 public:
  TableStore() = default;
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  // The one store of the program: velkor-sim's policies are made by name,
  // one per thread, and all of them share the tables, which take seconds to
  // minutes each to solve.
  static TableStore& Shared();

  // Where tables are kept ("" keeps none), which plans they choose among,
  // and whether every table keeps the chance of winning of each state (a
  // file holds the choices alone: such a table is solved anew).
  void Configure(std::string cacheFolder, PlanSet plans, bool keepValues = false);
  PlanSet Plans() const;
  // Told when a solve begins and how far it has come (0..1), from the
  // solving thread; for a progress line.
  void OnSolve(std::function<void(const TableNote& note, double done)> progress);

  // The table of build against roster entry enemy, loaded or solved first.
  std::shared_ptr<const MatchupTable> Get(const Build& build, std::int32_t enemy);

 private:
  mutable std::mutex mutex_;
  std::string folder_;
  PlanSet plans_ = PlanSet::Candidates;
  bool keepValues_ = false;
  std::function<void(const TableNote&, double)> progress_;
  std::map<std::string, std::shared_ptr<const MatchupTable>> tables_;
};

// The build that made fighter (its base stats and talents).
Build BuildOf(const TFighter& fighter);

// The table of the battle a policy is playing, got from the shared store
// when the build or the enemy changes and kept for the battle's turns, and
// the matchup's turns, made when first asked for.
class MatchupInPlay {
 public:
  // The table of battle's matchup (null outside the roster).
  const MatchupTable* Of(const BattleState& battle);
  // What the last Of returned.
  const MatchupTable* Table() const { return table_.get(); }
  const Build& Character() const { return build_; }
  std::int32_t Enemy() const { return enemy_; }
  // The turns of the matchup of the last Of, which must be in the roster.
  TurnModel& Turns();
  // Every way its turn from tokens can go under plan, worked out once (a
  // turn of many branches takes a millisecond).
  const std::vector<TurnOutcome>& Outcomes(int tokens, const Plan& plan);

 private:
  Build build_;
  std::int32_t enemy_ = -1;
  std::shared_ptr<const MatchupTable> table_;
  std::unique_ptr<TurnModel> turns_;
  std::map<std::pair<int, Plan>, std::vector<TurnOutcome>> outcomes_;
};

}  // namespace velkor::sim

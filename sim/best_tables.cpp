/*
 * TableStore is one process-wide cache of matchup tables, keyed by file name, with every member
 * guarded by one mutex. Get returns a table from memory, or reads it from the cache folder with a
 * key derived from the turn model, or solves it and writes it there. The lock is held through the
 * whole solve, so only one solve runs at a time and other threads wait. MatchupInPlay keeps one
 * policy's current table and builds its turn model and turn outcomes only when first asked.
 */
#include "sim/best_tables.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "sim/roster_entry.h"
#include "sim/solve_cache.h"

namespace velkor::sim {

namespace {

// The largest table file read back: every state's value of the largest
// fighters the definition can make, with room to spare.
constexpr std::size_t LargestFile = std::size_t{1} << 30;

// A table solved within reach whose values were not kept.
bool Lacks(const SolvedTable& table) { return table.Value.empty() && !table.Choice.empty(); }

std::string PathOf(const std::string& folder, const std::string& name) {
  // An empty folder gives an empty path, which turns off both reading and writing.
  if (folder.empty()) return {};
  const char last = folder.back();
  // A separator is added only when the folder does not already end in one, so "cache" and "cache/"
  // give the same path.
  return last == '/' || last == platform::FolderSeparator() ? folder + name
                                                            : folder + platform::FolderSeparator() + name;
}

}  // namespace

Build BuildOf(const TFighter& fighter) {
  Build build;
  // Dividing by each stat's multiplier undoes MakeFighter's scaling; integer division drops any
  // remainder.
  for (std::size_t s = 0; s < StatCount; ++s) build.StatPoints[s] = fighter.BaseStats[s] / StatMultipliers[s];
  build.Talents = fighter.Talents;
  return build;
}

TableStore& TableStore::Shared() {
  // A function-local static, built on first call and shared by every thread after that.
  static TableStore store;
  return store;
}

void TableStore::Configure(std::string cacheFolder, PlanSet plans, bool keepValues) {
  const std::lock_guard<std::mutex> lock(mutex_);
  folder_ = std::move(cacheFolder);
  plans_ = plans;
  keepValues_ = keepValues;
}

PlanSet TableStore::Plans() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return plans_;
}

void TableStore::OnSolve(std::function<void(const TableNote& note, double done)> progress) {
  const std::lock_guard<std::mutex> lock(mutex_);
  progress_ = std::move(progress);
}

std::shared_ptr<const MatchupTable> TableStore::Get(const Build& build, std::int32_t enemy) {
  // The lock covers the load and the solve, and the progress callback is called under it, so that
  // callback must not call back into the store.
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::string name = TableFileName(build, enemy, plans_);
  // A table kept in memory is reused unless values are now wanted and the table lacks them.
  if (const auto known = tables_.find(name);
      known != tables_.end() && !(keepValues_ && Lacks(known->second->Table)))
    return known->second;

  TurnModel model(MakeFighter(build), RosterEntry(enemy));
  auto made = std::make_shared<MatchupTable>();
  made->Plans.resize(TokenStates);
  // Each token state's plans are made before the solve; the table's choices are indexes into these
  // lists.
  for (int t = 0; t < TokenStates; ++t) PlansOf(model, plans_, t, made->Plans[static_cast<std::size_t>(t)]);

  TableNote note;
  note.Character = build;
  note.Enemy = enemy;
  note.Plans = plans_;
  const double start = platform::ThreadCpuSeconds();
  const std::string key = TableKey(model, build, enemy, plans_);
  const std::string path = PathOf(folder_, name);
  std::string bytes;
  std::optional<SolvedTable> table;
  // The read is capped at LargestFile, and an empty result from TableFromBytes leads to a solve.
  if (!path.empty() && platform::ReadWholeFile(path, LargestFile, bytes) == platform::ReadStatus::Read)
    table = TableFromBytes(bytes, key);
  // A file that holds choices alone will not do when values are wanted, so the table is solved
  // anew.
  if (table && keepValues_ && Lacks(*table)) table.reset();
  note.Loaded = table.has_value();
  if (!table) {
    const auto told = [&](double done) {
      if (progress_) progress_(note, done);
    };
    table = Solve(model, plans_, note.Report, {}, told);
    if (table) {
      // A cache that cannot be written costs the next run the solve, nothing else.
      note.Saved = !path.empty() && platform::MakeFolders(folder_) &&
                   platform::ReplaceFile(path, TableBytes(*table, key));
      // Stale temporaries are cleared whether or not the save succeeded.
      if (!path.empty()) platform::RemoveStaleTemporaries(path, LargestFile);
      // The choices are what best reads; without 心眼 the values only served
      // the solve, unless a policy scores its copies by them.
      if (!table->MindEye && !keepValues_) std::vector<float>().swap(table->Value);
    }
  }
  note.CpuSeconds = platform::ThreadCpuSeconds() - start;
  if (table) {
    note.StartValue = table->StartValue;
    made->Table = std::move(*table);
  }
  made->Note = note;
  // insert_or_assign replaces an entry that lacked values, and even a failed solve is stored, so
  // later calls do not retry it.
  tables_.insert_or_assign(name, made);
  return made;
}

const MatchupTable* MatchupInPlay::Of(const BattleState& battle) {
  const Build build = BuildOf(PlayerOf(battle));
  const std::int32_t enemy = RosterIndexOf(battle);
  // When the build or the enemy changes, the turn model and outcomes are discarded because they
  // belong to the old matchup; a negative enemy gives no table.
  if (enemy != enemy_ || !(build == build_)) {
    table_ = enemy < 0 ? nullptr : TableStore::Shared().Get(build, enemy);
    turns_.reset();
    outcomes_.clear();
    build_ = build;
    enemy_ = enemy;
  }
  return table_.get();
}

TurnModel& MatchupInPlay::Turns() {
  if (!turns_) turns_ = std::make_unique<TurnModel>(MakeFighter(build_), RosterEntry(enemy_));
  return *turns_;
}

const std::vector<TurnOutcome>& MatchupInPlay::Outcomes(int tokens, const Plan& plan) {
  // try_emplace inserts an empty list, which is filled only the first time this tokens and plan
  // pair is asked for.
  const auto [at, added] = outcomes_.try_emplace({tokens, plan});
  if (added) Turns().Outcomes(tokens, plan, at->second);
  return at->second;
}

}  // namespace velkor::sim

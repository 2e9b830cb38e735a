/*
 * RunCommand turns a parsed command line into text. It first gets the solved tables when the
 * policy uses them, then fills RunOptions from the line and dispatches on the mode: battles (or a
 * trace of one battle), hunts, a build search (whole, or one shard's CSV), a merge of shards, a
 * solve table, advice, or help. The progress bar and the invariant-break count are optional
 * pointers, and every path that returns checks them for null. ForLocale converts finished text
 * between the game's charset and the terminal's when the terminal binding asks for it.
 */
#include "sim/app.h"

#include "console/terminal_binding.h"
#include "console/to_cp932.h"
#include "platform/console.h"
#include "sim/advise.h"
#include "sim/best_tables.h"
#include "sim/policy_registry.h"
#include "sim/report.h"
#include "sim/roster_entry.h"
#include "sim/runs.h"
#include "sim/search.h"
#include "sim/seeds.h"
#include "sim/shard.h"
#include "sim/trace.h"

namespace velkor::sim {

namespace {

// The game's seeds, and the policy seed where the policy draws.
std::string Seeds(const RunOptions& options) {
  // The last seed shown is that of the last run index: with 100 runs it is RunSeed of run 99.
  std::string text = "seeds " + std::to_string(options.Seed) + " to " +
                     std::to_string(RunSeed(options.Seed, options.Runs - 1));
  // The policy seed is shown only for policies that draw from it.
  if (PolicyDraws(options.Policy)) text += ", policy seed " + std::to_string(options.PolicySeed);
  return text;
}

// The heading of a search's ranking, whether run whole or merged from parts.
std::string SearchHeading(const SearchOptions& search, std::size_t builds) {
  const std::uint64_t runs = search.Runs.Runs;
  return "every build in steps of " + std::to_string(search.Step) + " points (" + std::to_string(builds) +
         " builds) | policy " + std::string(search.Runs.Policy) +
         (search.Runs.Knows == Knowledge::Newcomer ? " (newcomer)" : "") + " | " + std::to_string(runs) +
         (search.Enemy ? " battles each against enemy " + std::to_string(*search.Enemy + 1) + " " +
                             RosterEntry(*search.Enemy).Name.Text()
                       : " hunts each") +
         ", " + Seeds(search.Runs);
}

std::string BuildText(const Build& build) {
  return "build " + StatsText(build) + " talents " + TalentLetters(build);
}

std::string PolicyText(const CommandLine& line) {
  // "(every plan)" is noted only for a policy that reads tables and only when the line asks for
  // every plan.
  return "policy " + line.Policy +
         (PolicyTables(line.Policy) != TableUse::None && line.Plans == PlanSet::Every ? " (every plan)"
                                                                                      : "") +
         (line.Knows == Knowledge::Newcomer ? " (newcomer)" : "");
}

// The tables of build against every enemy (or the one asked for), got
// before any run begins: a solve then has the machine to itself, and the
// runs' threads only read.
std::vector<TableNote> GetTables(const CommandLine& line) {
  TableStore& store = TableStore::Shared();
  // The store is configured before any Get; with no cache given the folder is empty, and values
  // are kept only for policies that read table values.
  store.Configure(line.Cache.value_or(""), line.Plans, PolicyTables(line.Policy) == TableUse::Values);
  std::vector<TableNote> notes;
  for (std::int32_t enemy = 0; enemy < RosterSize; ++enemy) {
    if (line.Enemy && *line.Enemy != enemy) continue;
    // RunCommand ignores these notes except in Solve mode; for other modes only the loading or
    // solving matters.
    notes.push_back(store.Get(line.Character, enemy)->Note);
  }
  return notes;
}

}  // namespace

std::string RunCommand(const CommandLine& line, ProgressBar* progress, std::uint64_t* invariantBreaks) {
  std::uint64_t breaks = 0;
  // Help needs no tables, so it skips the solve.
  if (PolicyTables(line.Policy) != TableUse::None && line.Run != CommandLine::Mode::Help) GetTables(line);
  RunOptions options;
  options.Policy = line.Policy;
  options.Runs = line.Runs;
  options.Seed = line.Seed;
  options.PolicySeed = line.PolicySeed;
  options.Threads = line.Threads;
  options.Knows = line.Knows;
  // show dereferences progress, so every call site passes it only after checking progress for
  // null.
  const auto show = [progress](std::uint64_t done, std::uint64_t of) { progress->Update(done, of); };
  std::string heading;
  std::string table;
  switch (line.Run) {
    case CommandLine::Mode::Battles: {
      if (line.Trace) {
        // Without an enemy the trace fights the first roster entry, shown as enemy 1.
        const std::int32_t enemy = line.Enemy.value_or(0);
        heading = BuildText(line.Character) + " | " + PolicyText(line) + " | enemy " +
                  std::to_string(enemy + 1) + " " + RosterEntry(enemy).Name.Text() + ", seed " +
                  std::to_string(line.Seed) +
                  (PolicyDraws(options.Policy) ? ", policy seed " + std::to_string(line.PolicySeed) : "");
        // The trace uses run 0's seeds, the same seeds as the first battle of a batch run with
        // that seed.
        table = TraceBattle(line.Character, enemy, line.Policy, SeedsOfRun(line.Seed, line.PolicySeed, 0),
                            line.Knows);
        break;
      }
      heading = BuildText(line.Character) + " | " + PolicyText(line) + " | " + std::to_string(line.Runs) +
                " battles per enemy, " + Seeds(options);
      const auto tallies = progress != nullptr ? RunBattles(line.Character, options, show)
                                               : RunBattles(line.Character, options);
      for (const EnemyTally& tally : tallies) breaks += tally.InvariantBreaks;
      table = BattleTable(tallies, line.Csv);
      break;
    }
    case CommandLine::Mode::Hunts: {
      heading = BuildText(line.Character) + " | " + PolicyText(line) + " | " + std::to_string(line.Runs) +
                " hunts, " + Seeds(options);
      const HuntTally tally =
          progress != nullptr ? RunHunts(line.Character, options, show) : RunHunts(line.Character, options);
      breaks = tally.InvariantBreaks;
      table = HuntTable(tally, line.Csv);
      break;
    }
    case CommandLine::Mode::Search: {
      SearchOptions search;
      search.Runs = options;
      search.Step = line.Step;
      search.Enemy = line.Enemy;
      search.Part = line.Part;
      search.Parts = line.Parts;
      const std::vector<RankedBuild> ranked =
          progress != nullptr ? SearchBuilds(search, show) : SearchBuilds(search);
      for (const RankedBuild& build : ranked) breaks += build.InvariantBreaks;
      // The count is stored before the sharded return, because that return skips the common tail
      // below.
      if (invariantBreaks != nullptr) *invariantBreaks = breaks;
      if (line.Sharded) {
        if (progress != nullptr) progress->Finish();
        // A shard returns its CSV alone, with no heading, for merging later.
        return PartCsv(search, ranked);
      }
      heading = SearchHeading(search, ranked.size());
      table = SearchTable(ranked, line.Top, line.Enemy, line.Csv);
      break;
    }
    case CommandLine::Mode::Merge: {
      MergedSearch merged;
      std::string error;
      // A failed merge is raised as MergeError carrying MergeParts' message.
      if (!MergeParts(line.Files, merged, error)) throw MergeError(error);
      heading = SearchHeading(merged.Options, merged.Ranked.size());
      table = SearchTable(merged.Ranked, line.Top, merged.Options.Enemy, line.Csv);
      break;
    }
    case CommandLine::Mode::Solve:
      heading = BuildText(line.Character) + " | the best play among " +
                (line.Plans == PlanSet::Candidates ? "the lookahead's candidate mixes" : "every plan") +
                " | the chance of winning from the battle's start";
      table = SolveTable(GetTables(line), line.Csv);
      break;
    case CommandLine::Mode::Advise: {
      // Advice configures the store itself, without keeping values, using the line's cache folder
      // and plan set.
      TableStore::Shared().Configure(line.Cache.value_or(""), line.Plans);
      AdviseOptions advise;
      advise.Runs = options;
      advise.Step = line.Step;
      advise.Check = line.Check;
      const Advice advice = progress != nullptr ? Advise(advise, show) : Advise(advise);
      // Advice returns early, so finishing the bar and reporting breaks happen here instead of in
      // the tail.
      if (progress != nullptr) progress->Finish();
      if (invariantBreaks != nullptr) *invariantBreaks = advice.InvariantBreaks;
      return advice.Text;
    }
    case CommandLine::Mode::Help:
      return HelpText();
  }
  if (progress != nullptr) progress->Finish();
  if (invariantBreaks != nullptr) *invariantBreaks = breaks;
  // CSV output is the table alone; otherwise the heading, a blank line, then the table.
  return line.Csv ? table : heading + "\n\n" + table;
}

std::string ForLocale(std::string_view text) {
  // The text is returned unchanged when the binding asks for no conversion or the converter fails
  // to open; otherwise Lenient converts it.
  const TerminalBinding binding = DecideTerminalBinding(false, true, platform::TerminalCharset());
  if (!binding.convertOutput) return std::string(text);
  CharsetConverter converter(binding.charset, GameCharset);
  if (!converter.IsOpen()) return std::string(text);
  std::string out;
  converter.Lenient(text, out);
  return out;
}

}  // namespace velkor::sim

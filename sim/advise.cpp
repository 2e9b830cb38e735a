/*
 * Advise searches every build under the look-ahead, then recommends one build without talents and
 * one with talents, and reports on each. When Check is nonzero, the top Check builds of each kind
 * that best can play are replayed under best, and the one whose hunts reach the ending most often
 * is chosen. Otherwise the search's first build of that kind stands under the look-ahead. Report
 * then plays Final battles against every roster entry, counting wins and first-turn plans.
 * Invariant breaks from the search, the hunts and the battles are summed into the returned Advice.
 */
#include "sim/advise.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "data/tables.h"
#include "sim/best_tables.h"
#include "sim/command_line.h"
#include "sim/policy_registry.h"
#include "sim/report.h"
#include "sim/roster_entry.h"
#include "sim/search.h"
#include "sim/seeds.h"
#include "sim/simulation.h"
#include "sim/trace.h"

namespace velkor::sim {

namespace {

using Progress = std::function<void(std::uint64_t done, std::uint64_t of)>;

// A build has talents when any talent entry is nonzero.
bool HasTalents(const Build& build) {
  return std::any_of(build.Talents.begin(), build.Talents.end(), [](std::uint8_t t) { return t != 0; });
}

// A build's hunts under policy, on the options' seeds.
HuntTally Hunts(const Build& build, const AdviseOptions& options, std::string_view policy, std::uint64_t runs,
                const Progress& progress) {
  // Copying the run options keeps their seeds, threads and knowledge; only the policy and the
  // number of runs are replaced.
  RunOptions run = options.Runs;
  run.Policy = policy;
  run.Runs = runs;
  return RunHunts(build, run, progress);
}

// The report on one build: its hunts, and against each enemy its battles
// with the plan of the first turn counted.
std::string Report(const Build& build, std::string_view policy, const AdviseOptions& options,
                   std::uint64_t runs, const HuntTally& hunts, std::uint64_t& breaks) {
  // A fresh policy drives a simulator that records each turn on screen, so the first turn's plan
  // can be read back after every battle.
  const auto player = MakePolicy(policy);
  player->Know(options.Runs.Knows);
  TraceScreen screen;
  Simulator play(*player, &screen);
  const TFighter fighter = MakeFighter(build);
  std::string text = "build " + StatsText(build) + " talents " + TalentLetters(build) + " | policy " +
                     std::string(policy) +
                     "\n  hunts reaching the ending: " + ShareWithInterval(hunts.Endings, hunts.Hunts) +
                     " of " + std::to_string(hunts.Hunts) +
                     "\n   #  enemy        win rate  95% interval       first turn, most often\n";
  for (std::int32_t enemy = 0; enemy < RosterSize; ++enemy) {
    std::uint64_t wins = 0;
    std::map<Plan, std::uint64_t> plans;
    // Run i draws its seeds from the base seeds and i, so every enemy meets the same sequence of
    // seeds.
    for (std::uint64_t i = 0; i < runs; ++i) {
      // Clearing the turns before each battle makes front() this battle's first turn rather than
      // an earlier battle's.
      screen.Turns.clear();
      const BattleRecord record =
          play.Battle(fighter, enemy, SeedsOfRun(options.Runs.Seed, options.Runs.PolicySeed, i));
      wins += record.Outcome == BattleOutcome::Victory ? 1 : 0;
      breaks += record.InvariantBreaks;
      // A battle that records no turn is counted under a default Plan.
      ++plans[screen.Turns.empty() ? Plan{} : screen.Turns.front().PlayerPlan];
    }
    // The most frequent plan; of equals, the first in order.
    const auto most = std::max_element(plans.begin(), plans.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string name = RosterEntry(enemy).Name.Text();
    // Numbers below 10 get a leading space so two-digit numbers align, and names are padded to 12
    // bytes. The share is floored, for example 37 of 200 gives 18%, and max(runs, 1) keeps the
    // division defined when runs is 0.
    text += "  " + std::string(enemy < 9 ? " " : "") + std::to_string(enemy + 1) + "  " + name +
            std::string(name.size() < 12 ? 12 - name.size() : 0, ' ') + " " + ShareWithInterval(wins, runs) +
            "  " + PlanText(most->first) + " (" +
            std::to_string(most->second * 100 / std::max<std::uint64_t>(runs, 1)) + "%)\n";
  }
  return text;
}

}  // namespace

Advice Advise(const AdviseOptions& options, const Progress& progress) {
  SearchOptions search;
  search.Runs = options.Runs;
  // The search is always run by the look-ahead, whatever policy the options name.
  search.Runs.Policy = "lookahead";
  search.Step = options.Step;
  const std::vector<RankedBuild> ranked = SearchBuilds(search, progress);
  std::uint64_t breaks = 0;
  for (const RankedBuild& build : ranked) breaks += build.InvariantBreaks;
  // Without an explicit Final, the report uses ten times the search's runs: 500 hunts per build
  // gives 5000.
  const std::uint64_t final = options.Final != 0 ? options.Final : options.Runs.Runs * 10;

  std::string text = "every build in steps of " + std::to_string(options.Step) + " points (" +
                     std::to_string(ranked.size()) + " builds), " + std::to_string(options.Runs.Runs) +
                     " hunts each by lookahead; " +
                     (options.Check == 0 ? std::string("no re-check")
                                         : "the best " + std::to_string(options.Check) +
                                               " of each kind re-checked by best where it can play them") +
                     "; the report over " + std::to_string(final) + " hunts and " + std::to_string(final) +
                     " battles per enemy, seeds from " + std::to_string(options.Runs.Seed) + "\n";
  // The section without talents comes first, then the section with talents.
  for (const bool talents : {false, true}) {
    std::vector<Build> best;
    // Builds are taken in the search's order, up to Check of them, and at least one even when
    // Check is 0.
    for (const RankedBuild& build : ranked)
      if (HasTalents(build.Character) == talents && best.size() < std::max<std::size_t>(options.Check, 1))
        best.push_back(build.Character);
    // A kind with no build in the ranking gets no section.
    if (best.empty()) continue;
    // By default the look-ahead's first; where best can play the builds,
    // the one whose hunts best reach the ending under it.
    Build chosen = best.front();
    std::string_view policy = "lookahead";
    std::optional<HuntTally> chosenHunts;
    if (options.Check != 0) {
      for (const Build& build : best) {
        // Builds for which BestOutOfReach returns anything are skipped; best cannot play them.
        if (!BestOutOfReach(build).empty()) continue;
        // Solved before the runs, which then only read them.
        for (std::int32_t enemy = 0; enemy < RosterSize; ++enemy) TableStore::Shared().Get(build, enemy);
        const HuntTally hunts = Hunts(build, options, "best", final, progress);
        breaks += hunts.InvariantBreaks;
        // Strict comparison keeps the earlier build on a tie, and the first build checked is
        // always taken.
        if (!chosenHunts || hunts.Endings > chosenHunts->Endings) {
          chosen = build;
          chosenHunts = hunts;
          policy = "best";
        }
      }
    }
    // When nothing was re-checked, or no checked build was within best's reach, the chosen build's
    // hunts are run here under the look-ahead.
    if (!chosenHunts) {
      chosenHunts = Hunts(chosen, options, policy, final, progress);
      breaks += chosenHunts->InvariantBreaks;
    }
    // Report adds its battles' invariant breaks to breaks through the reference.
    text += std::string("\n") + (talents ? "with talents" : "without talents") + ": " +
            Report(chosen, policy, options, final, *chosenHunts, breaks);
  }
  return {text, breaks};
}

}  // namespace velkor::sim

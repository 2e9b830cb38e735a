/*
 * Turns the simulator's tallies of battles, hunts, build searches and solves into text, each
 * either as aligned columns or as CSV with a header row. Shared helpers do the arithmetic: Format
 * prints into a fixed buffer, Share divides without failing on an empty whole, and Percent with
 * WilsonInterval gives each rate its 95% interval. Every table builds one string row by row and
 * returns it. The solve table also gathers remarks on enemies out of reach or with the plan chosen
 * ahead, which only the column form appends after a blank line.
 */
#include "sim/report.h"

#include <algorithm>
#include <cstdio>

#include "console/prompts.h"
#include "sim/interval.h"
#include "sim/roster_entry.h"

namespace velkor::sim {

namespace {

// printf into a string; every format here is short.
template <class... Args>
std::string Format(const char* format, Args... args) {
  // snprintf returns the length it would have written, so a result longer than 255 bytes is cut to
  // 255 by the clamp, and a negative return gives an empty string.
  char buffer[256];
  const int n = std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buffer) - 1)));
}

double Share(std::uint64_t part, std::uint64_t whole) {
  // An empty whole gives 0 rather than NaN, so a row with no battles prints 0.0%.
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// The field is at least six characters wide: a share of 0.5 prints as " 50.0%", which keeps the
// columns aligned.
std::string Percent(double share) { return Format("%5.1f%%", 100.0 * share); }

std::string IntervalText(const Interval& interval) {
  return "[" + Percent(interval.Low) + ", " + Percent(interval.High) + "]";
}

// text as one CSV field: its commas would part it.
std::string CsvText(std::string text) {
  // Semicolons stand in for commas, so the text stays one field.
  std::replace(text.begin(), text.end(), ',', ';');
  return text;
}

// The widest roster name in bytes, which is also its width in columns.
constexpr std::size_t NameWidth = 12;

}  // namespace

std::string ShareWithInterval(std::uint64_t successes, std::uint64_t n) {
  // For 3 of 4 this gives " 75.0%" followed by the Wilson interval of those counts in brackets.
  return Percent(Share(successes, n)) + "  " + IntervalText(WilsonInterval(successes, n));
}

std::string BattleTable(const std::array<EnemyTally, RosterSize>& tallies, bool csv) {
  // The column form's header uses the same widths as its rows, so headings sit over their values.
  std::string out = csv ? "index,enemy,battles,wins,win_rate,ci_low,ci_high,avg_turns,avg_hp_left\n"
                        : Format("%2s  %-12s %8s %7s  %8s  %-16s %7s %8s\n", "#", "enemy", "battles", "wins",
                                 "win rate", "95% interval", "turns", "HP left");
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    const EnemyTally& t = tallies[i];
    // The row's index i is the roster index; both forms print it one-based.
    const std::string name = RosterEntry(static_cast<std::int32_t>(i)).Name.Text();
    const double rate = Share(t.Wins, t.Battles);
    const Interval interval = WilsonInterval(t.Wins, t.Battles);
    // Turns are averaged over every battle, but HP left only over the wins, since only a win
    // leaves HP to count.
    const double turns = t.Battles == 0 ? 0.0 : static_cast<double>(t.Turns) / static_cast<double>(t.Battles);
    const bool anyWin = t.Wins != 0;
    // anyWin guards the division; with no wins the CSV leaves the field empty and the column form
    // prints "-".
    const double hp = anyWin ? static_cast<double>(t.HPLeftOnWins) / static_cast<double>(t.Wins) : 0.0;
    if (csv) {
      out += Format("%zu,", i + 1) + name +
             Format(",%llu,%llu,%.4f,%.4f,%.4f,%.3f,", static_cast<unsigned long long>(t.Battles),
                    static_cast<unsigned long long>(t.Wins), rate, interval.Low, interval.High, turns) +
             (anyWin ? Format("%.2f", hp) : "") + "\n";
    } else {
      out += Format("%2zu  ", i + 1) + PadRight(name, NameWidth) +
             Format(" %8llu %7llu    ", static_cast<unsigned long long>(t.Battles),
                    static_cast<unsigned long long>(t.Wins)) +
             Percent(rate) + "  " + IntervalText(interval) + Format(" %7.2f", turns) +
             (anyWin ? Format(" %8.1f", hp) : Format(" %8s", "-")) + "\n";
    }
  }
  return out;
}

std::string HuntTable(const HuntTally& tally, bool csv) {
  std::string out = csv ? "kills,hunts,share\n" : "kills     hunts   share\n";
  // The largest count scales the bars.
  const std::uint64_t most = *std::max_element(tally.Kills.begin(), tally.Kills.end());
  double kills = 0;
  for (std::size_t k = 0; k < tally.Kills.size(); ++k) {
    const std::uint64_t n = tally.Kills[k];
    // Each k is weighed by its count, to average kills per hunt once the loop ends.
    kills += static_cast<double>(k) * static_cast<double>(n);
    const double share = Share(n, tally.Hunts);
    if (csv) {
      out += Format("%zu,%llu,%.4f\n", k, static_cast<unsigned long long>(n), share);
    } else {
      // The most frequent count gets 40 '#'s and a row with half of it gets 20, rounded; with
      // every count zero, Share gives 0 and no bar.
      const auto bar = static_cast<std::size_t>(40.0 * Share(n, most) + 0.5);
      // Only the last row, the most kills a hunt can have, is marked as the ending.
      out += Format("%5zu %9llu  ", k, static_cast<unsigned long long>(n)) + Percent(share) + "  " +
             std::string(bar, '#') + (k + 1 == tally.Kills.size() ? "  (the ending)" : "") + "\n";
    }
  }
  // The totals line is printed in the column form only; CSV holds just the rows.
  if (!csv) {
    out += "reached the ending: " +
           Format("%llu of %llu, ", static_cast<unsigned long long>(tally.Endings),
                  static_cast<unsigned long long>(tally.Hunts)) +
           Percent(Share(tally.Endings, tally.Hunts)) + " " +
           IntervalText(WilsonInterval(tally.Endings, tally.Hunts)) + "\n" +
           Format("average kills: %.2f\n", tally.Hunts == 0 ? 0.0 : kills / static_cast<double>(tally.Hunts));
  }
  return out;
}

std::string SearchTable(const std::vector<RankedBuild>& ranked, std::size_t top,
                        std::optional<std::int32_t> enemy, bool csv) {
  // Against one enemy a run succeeds by winning; otherwise by reaching the end of the hunt.
  const char* counted = enemy ? "wins" : "ending";
  // Against one enemy there are no kills to count: no column for them.
  std::string out = csv ? std::string("rank,hp,atk,def,spd,talents,runs,") + (enemy ? "wins" : "endings") +
                              ",share,ci_low,ci_high" + (enemy ? "" : ",avg_kills") + "\n"
                        : Format("rank   HP ATK DEF SPD  talents  %6s  95%% interval", counted) +
                              (enemy ? "" : "      kills") + "\n";
  // At most top rows are printed, and fewer when fewer builds were ranked.
  for (std::size_t r = 0; r < std::min(top, ranked.size()); ++r) {
    const RankedBuild& b = ranked[r];
    const auto& s = b.Character.StatPoints;
    const double share = Share(b.Successes, b.Runs);
    const Interval interval = WilsonInterval(b.Successes, b.Runs);
    const double kills = b.Runs == 0 ? 0.0 : static_cast<double>(b.Kills) / static_cast<double>(b.Runs);
    const std::string talents = TalentLetters(b.Character);
    if (csv) {
      // A talents text of "-" becomes an empty CSV field.
      out += Format("%zu,%d,%d,%d,%d,", r + 1, s[0], s[1], s[2], s[3]) + (talents == "-" ? "" : talents) +
             Format(",%llu,%llu,%.4f,%.4f,%.4f", static_cast<unsigned long long>(b.Runs),
                    static_cast<unsigned long long>(b.Successes), share, interval.Low, interval.High) +
             (enemy ? "" : Format(",%.3f", kills)) + "\n";
    } else {
      out += Format("%4zu  %3d %3d %3d %3d  %-7s  ", r + 1, s[0], s[1], s[2], s[3], talents.c_str()) +
             Percent(share) + "  " + IntervalText(interval) + (enemy ? "" : Format("  %5.2f", kills)) + "\n";
    }
  }
  return out;
}

std::string SolveTable(const std::vector<TableNote>& notes, bool csv) {
  std::string out =
      csv ? "index,enemy,plans,chance,states,plans_tried,distinct_plans,moves,sweeps,cpu_seconds,"
            "mib,table,remark\n"
          : Format("%2s  %-12s %8s %10s %8s %9s %7s %8s %5s  %s\n", "#", "enemy", "chance", "states", "plans",
                   "moves", "sweeps", "CPU s", "MiB", "table");
  std::string remarks;
  for (const TableNote& note : notes) {
    const std::string name = RosterEntry(note.Enemy).Name.Text();
    const SolveReport& r = note.Report;
    // Counts are shown only for a table solved in this run and within reach; one read from a file
    // or out of reach shows dashes, though its CPU time still prints.
    const bool solved = !note.Loaded && r.OutOfReach.empty();
    // Values are floats summed in float: the last place may pass 1.
    const double chance = std::clamp(note.StartValue, 0.0, 1.0);
    const std::string how = note.Loaded             ? "read"
                            : !r.OutOfReach.empty() ? "out of reach"
                            : note.Saved            ? "solved, saved"
                                                    : "solved";
    const auto u = [](std::uint64_t n) { return static_cast<unsigned long long>(n); };
    if (csv) {
      // When out of reach, the chance field is left empty but its comma stays, so later fields
      // keep their columns.
      out += Format("%d,", note.Enemy + 1) + name + "," +
             (note.Plans == PlanSet::Candidates ? "candidates" : "every") +
             (r.OutOfReach.empty() ? Format(",%.6f", chance) : std::string(",")) +
             Format(",%llu,%llu,%llu,%llu,%llu,%.2f,%.1f,", u(r.States), u(r.PlansTried), u(r.DistinctPlans),
                    u(r.Transitions), u(r.Sweeps), note.CpuSeconds,
                    static_cast<double>(r.BytesHeld) / 1048576.0) +
             CsvText(how) + "," + CsvText(r.OutOfReach.empty() ? r.MindEyeUnused : r.OutOfReach) + "\n";
    } else {
      out += Format("%2d  ", note.Enemy + 1) + PadRight(name, NameWidth) +
             (r.OutOfReach.empty() ? Format(" %8.4f", chance) : Format(" %8s", "-"));
      if (solved) {
        out +=
            Format(" %10llu %8llu %9llu %7llu %8.1f %5.0f", u(r.States), u(r.DistinctPlans), u(r.Transitions),
                   u(r.Sweeps), note.CpuSeconds, static_cast<double>(r.BytesHeld) / 1048576.0);
      } else {
        out += Format(" %10s %8s %9s %7s %8.1f %5s", "-", "-", "-", "-", note.CpuSeconds, "-");
      }
      out += "  " + how + "\n";
    }
    // Both remarks can be gathered for one enemy, each on its own line.
    if (!r.OutOfReach.empty())
      remarks += Format("enemy %d: out of reach: ", note.Enemy + 1) + r.OutOfReach + "\n";
    if (!r.MindEyeUnused.empty())
      remarks += Format("enemy %d: the plan is chosen ahead, not against the one shown: ", note.Enemy + 1) +
                 r.MindEyeUnused + "\n";
  }
  // CSV already carries the remarks in its last field, so only the column form appends them.
  return csv || remarks.empty() ? out : out + "\n" + remarks;
}

}  // namespace velkor::sim

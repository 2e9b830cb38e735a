/*
 * Turns velkor-sim's arguments into a CommandLine and writes its --help text. ParseCommandLine
 * reads the mode word first. merge goes to its own small parser; every other mode looks each
 * option up in the Options table, whose Take functions write either into the CommandLine or into a
 * Given record of what was said. Once all options are taken, cross-checks refuse options that
 * belong to other modes. The build is then parsed from Given's stats and talents, and for solve or
 * a table-playing policy, BestOutOfReach refuses a build with the HyperReaction talent. HelpText
 * walks the same table, so help and parsing list the same options in the same order.
 */
#include "sim/command_line.h"

#include <algorithm>
#include <limits>

#include "enemy/enemy.h"
#include "sim/policy_registry.h"
#include "sim/roster_entry.h"
#include "sim/shard.h"

namespace velkor::sim {

namespace {

// A whole decimal number low..high, nothing else.
bool ReadNumber(std::string_view text, std::uint64_t low, std::uint64_t high, std::uint64_t& value) {
  // The uint64 maximum has 20 digits, so a longer text is refused before any arithmetic; leading
  // zeros are accepted within those 20 characters.
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    // Keeps n*10+9 within uint64, so the next step never wraps; every range asked for here is far
    // below where this can refuse.
    if (n > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // value is written only on success, so a refused number leaves the caller's variable as it was.
  if (n < low || n > high) return false;
  value = n;
  return true;
}

// For example Range(1, 1000000) gives "1..1000000", the form every range message uses.
std::string Range(std::uint64_t low, std::uint64_t high) {
  return std::to_string(low) + ".." + std::to_string(high);
}

// merge's arguments: part files, --csv and --top.
std::optional<CommandLine> ParseMerge(std::span<const std::string_view> args, std::string& error) {
  CommandLine line;
  line.Run = CommandLine::Mode::Merge;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view arg = args[at];
    // Help anywhere among merge's arguments wins and discards whatever was read before it.
    if (arg == "--help" || arg == "-h") {
      line.Run = CommandLine::Mode::Help;
      return line;
    }
    if (arg == "--csv") {
      line.Csv = true;
    } else if (arg == "--top") {
      std::uint64_t n = 0;
      // --top must be followed by its number; the ++at below consumes that argument so it is not
      // taken as a file.
      if (at + 1 == args.size() || !ReadNumber(args[at + 1], 1, 1000000, n)) {
        error = "--top wants a whole number " + Range(1, 1000000);
        return std::nullopt;
      }
      line.Top = static_cast<std::size_t>(n);
      ++at;
    } else if (arg.substr(0, 1) == "-") {
      error = "merge takes part files, --csv and --top, not \"" + std::string(arg) + "\"";
      return std::nullopt;
    } else {
      line.Files.emplace_back(arg);
    }
  }
  // Also reached when only --csv or --top were given.
  if (line.Files.empty()) {
    error = "merge wants the part files that search --shard wrote";
    return std::nullopt;
  }
  return line;
}

// What the options have said beyond the command line's own fields.
struct Given {
  std::string_view Stats = "25,25,25,25";
  std::string_view Talents;
  bool Build = false;
  bool Search = false;  // --step, --top, --shard
  bool Enemy = false;
  bool Tables = false;  // --plans, --cache
  bool Policy = false;
  bool Top = false;
};

// An option being taken: its name and value, and where it goes.
struct Taking {
  std::string_view Option;
  std::string_view Value;
  CommandLine& Line;
  Given& Said;
  std::string& Error;

  // The value as a whole number low..high, or false with the message.
  bool Number(std::uint64_t low, std::uint64_t high, std::uint64_t& n) const {
    if (ReadNumber(Value, low, high, n)) return true;
    Error = std::string(Option) + " wants a whole number " + Range(low, high) + ", not \"" +
            std::string(Value) + "\"";
    return false;
  }
};

struct OptionEntry {
  std::string_view Name;
  std::string_view Value;  // as the help writes it; empty for a flag
  std::string_view Help;   // its lines, each printed after the column of names
  // Returns false after writing Error; parsing then stops with that message.
  bool (*Take)(const Taking& t);
};

// Every option of the modes but merge's, in the order --help lists them.
constexpr OptionEntry Options[] = {
    {"--stats", "HP,ATK,DEF,SPD", "stat points as typed at the definition (default 25,25,25,25)",
     [](const Taking& t) {
       // Keeps a view into the argument list; it is read by ParseBuild before ParseCommandLine
       // returns, while the arguments are still alive.
       t.Said.Stats = t.Value;
       t.Said.Build = true;
       return true;
     }},
    // The talents' names as the game shows them, written in UTF-8 for the
    // terminal (the sources' literals would come out as code page 932).
    {"--talents", "LETTERS",
     "the definition menu's talent letters (default none):\n"
     "a \xe9\xad\x94\xe7\x9c\xbc"
     ", b \xe5\xbf\x83\xe7\x9c\xbc"
     ", c \xe3\x82\xaf\xe3\x82\xa4\xe3\x83\x83\xe3\x82\xaf"
     ", d \xe8\xb6\x85\xe5\x8f\x8d\xe5\xbf\x9c"
     "\n"
     "stats and talents together cost at most 100 points",
     [](const Taking& t) {
       t.Said.Talents = t.Value;
       t.Said.Build = true;
       return true;
     }},
    {"--policy", "NAME", "who plays the player's side (default lookahead):",
     [](const Taking& t) {
       // The name is checked by whether MakePolicy builds something from it; what it builds is not
       // kept, only the name.
       if (!MakePolicy(t.Value)) {
         t.Error = "unknown policy \"" + std::string(t.Value) + "\"; known:";
         // The message lists every registered policy name, each after a space.
         for (const PolicyEntry& entry : Policies()) t.Error += " " + std::string(entry.Name);
         return false;
       }
       t.Line.Policy = t.Value;
       t.Said.Policy = true;
       return true;
     }},
    {"--knowledge", "K",
     "what lookahead knows of how an enemy chooses: veteran\n"
     "(the roster's weights, default) or newcomer (every\n"
     "affordable action and the end equally likely); not\n"
     "with best, solve or --shard",
     [](const Taking& t) {
       if (t.Value != "veteran" && t.Value != "newcomer") {
         t.Error = "--knowledge wants veteran or newcomer, not \"" + std::string(t.Value) + "\"";
         return false;
       }
       // Only two spellings reach this point, so anything but newcomer means Veteran.
       t.Line.Knows = t.Value == "newcomer" ? Knowledge::Newcomer : Knowledge::Veteran;
       return true;
     }},
    {"--check", "K",
     "advise: builds of each kind re-checked by best\n"
     "(0..100, default 1; 0: lookahead's ranking alone)",
     [](const Taking& t) {
       // Relies on Run having been set from the mode word, which always comes before any option;
       // --help never gets this far, because it is answered before any lookup.
       if (t.Line.Run != CommandLine::Mode::Advise) {
         t.Error = "--check belongs to advise";
         return false;
       }
       std::uint64_t n = 0;
       if (!t.Number(0, 100, n)) return false;
       t.Line.Check = static_cast<std::size_t>(n);
       return true;
     }},
    {"--plans", "SET",
     "best, solve: the plans a table chooses among:\n"
     "candidates (the lookahead's mixes, default) or every\n"
     "plan (far larger; refused where it would not fit)",
     [](const Taking& t) {
       // Marked as said before the value is checked; a bad value stops parsing anyway.
       t.Said.Tables = true;
       if (t.Value != "candidates" && t.Value != "every") {
         t.Error = "--plans wants candidates or every, not \"" + std::string(t.Value) + "\"";
         return false;
       }
       t.Line.Plans = t.Value == "every" ? PlanSet::Every : PlanSet::Candidates;
       return true;
     }},
    {"--cache", "DIR",
     "best, solve, advise: where tables are kept (default\n"
     "$VELKOR_SIM_CACHE, else $XDG_CACHE_HOME/velkor-sim,\n"
     "else ~/.cache/velkor-sim)",
     [](const Taking& t) {
       t.Said.Tables = true;
       t.Line.Cache = std::string(t.Value);
       return true;
     }},
    {"-n", "N",
     "battles per enemy, hunts, or runs per build in search\n"
     "(default 10000; 1000 in search; 100 in advise; at most\n"
     "4294967296, one seed each)",
     [](const Taking& t) {
       // Each run has a seed of its own, and seeds are 32 bits.
       std::uint64_t n = 0;
       // Up to exactly 2^32 runs: run i uses S+i as its 32-bit seed, so 2^32 runs give each seed
       // value once.
       if (!t.Number(1, std::uint64_t{1} << 32, n)) return false;
       t.Line.Runs = n;
       return true;
     }},
    {"--seed", "S", "run i starts the game's generator at S+i (default 1)",
     [](const Taking& t) {
       std::uint64_t n = 0;
       // Any 32-bit value, 0 included; a larger number is refused rather than truncated.
       if (!t.Number(0, std::numeric_limits<std::uint32_t>::max(), n)) return false;
       t.Line.Seed = static_cast<std::uint32_t>(n);
       return true;
     }},
    {"--policy-seed", "P",
     "a policy that draws (random) takes its own stream for\n"
     "run i from P and i, never from the game's seed\n"
     "(default 1)",
     [](const Taking& t) {
       std::uint64_t n = 0;
       if (!t.Number(0, std::numeric_limits<std::uint32_t>::max(), n)) return false;
       t.Line.PolicySeed = static_cast<std::uint32_t>(n);
       return true;
     }},
    {"--threads", "T",
     "worker threads (default: every core; at most four per\n"
     "core); results do not depend on it",
     [](const Taking& t) {
       std::uint64_t n = 0;
       // Only the range 1..1024 is checked here.
       if (!t.Number(1, 1024, n)) return false;
       t.Line.Threads = static_cast<unsigned>(n);
       return true;
     }},
    {"--csv", "", "comma-separated output with a header line",
     [](const Taking& t) {
       t.Line.Csv = true;
       return true;
     }},
    {"--step", "P",
     "search, advise: points per step of a stat\n"
     "(default 5; 10 in advise)",
     [](const Taking& t) {
       // Marked before the number is checked, so even a refused --step counts as a search option.
       t.Said.Search = true;
       std::uint64_t n = 0;
       if (!t.Number(1, 100, n)) return false;
       t.Line.Step = static_cast<std::int32_t>(n);
       return true;
     }},
    {"--enemy", "K",
     "search: rank by wins against roster entry K (1..12);\n"
     "solve: only that enemy; battles --trace: the enemy",
     [](const Taking& t) {
       t.Said.Enemy = true;
       std::uint64_t n = 0;
       if (!t.Number(1, RosterSize, n)) return false;
       // Typed 1..RosterSize and stored as a 0-based index: --enemy 3 stores 2.
       t.Line.Enemy = static_cast<std::int32_t>(n - 1);
       return true;
     }},
    {"--top", "K", "search: builds shown (default 10)",
     [](const Taking& t) {
       t.Said.Search = true;
       // Top is also tracked on its own because advise refuses --top while accepting --step, which
       // sets the same Search flag.
       t.Said.Top = true;
       std::uint64_t n = 0;
       if (!t.Number(1, 1000000, n)) return false;
       t.Line.Top = static_cast<std::size_t>(n);
       return true;
     }},
    {"--trace", "",
     "battles: one battle against --enemy K from --seed S,\n"
     "turn by turn as the player saw it: both HP and tokens,\n"
     "the plans, the actions in order, the damage dealt",
     [](const Taking& t) {
       t.Line.Trace = true;
       return true;
     }},
    {"--shard", "K/N",
     "search: only part K of N (every N-th build from the\n"
     "K-th), written as CSV for merge; any batch system can\n"
     "run the parts apart, each as it would run alone",
     [](const Taking& t) {
       t.Said.Search = true;
       // ParseShard writes its own message into Error on failure; on success its pair is stored
       // unchanged as Part and Parts.
       const auto shard = ParseShard(t.Value, t.Error);
       if (!shard) return false;
       t.Line.Sharded = true;
       t.Line.Part = shard->first;
       t.Line.Parts = shard->second;
       return true;
     }},
};

// Linear search for an exact name: no abbreviations and no --option=value form.
const OptionEntry* FindOption(std::string_view name) {
  for (const OptionEntry& entry : Options)
    if (entry.Name == name) return &entry;
  return nullptr;
}

// What --help says of each policy, after their one-line summaries.
constexpr std::string_view PolicyDetails =
    "lookahead plays every candidate on copies of the battle\n"
    "that agree with what the screen has shown: an experienced\n"
    "player who knows the roster (each enemy's numbers and how\n"
    "it chooses) and counts the damage printed, never this\n"
    "battle's own draws. It uses the enemy's plan with talent\n"
    "b, and chooses phase by phase with d. The same sight gives\n"
    "the same choice, so it keeps its choices and draws nothing\n"
    "from the policy seed\n"
    "best plays each turn the plan that a solved table of the\n"
    "matchup proves best: value iteration over the states a\n"
    "turn starts in (both HP, the four token counts), the\n"
    "enemy's plan from its weights and the initiative being\n"
    "the chance. It knows the enemy's numbers and weights and\n"
    "its exact HP (the printed damage tells it); with b it\n"
    "chooses against the shown plan where that can be solved.\n"
    "A table takes seconds to minutes the first time, then\n"
    "comes from the cache. Not with talent d, nor in search\n"
    "lookahead-solved plays the turn as lookahead does, but\n"
    "scores each copy the turn leaves standing by the solved\n"
    "table's chance of winning from there, instead of playing\n"
    "the mix on; it solves its tables as best does (keeping\n"
    "each state's value, which a cached file does not hold)";

// lines, each indented to the column of descriptions.
std::string Indented(std::string_view lines, std::size_t column) {
  // Each line gets column spaces and a newline: Indented("a\nb", 2) gives "  a\n  b\n". A trailing
  // newline adds no extra line, and empty input gives an empty string.
  std::string text;
  for (std::size_t at = 0; at < lines.size();) {
    // find returns npos for the last line, so min clamps the end to the text's size.
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    text += std::string(column, ' ') + std::string(lines.substr(at, end - at)) + "\n";
    at = end + 1;
  }
  return text;
}

}  // namespace

// Matches the defaults that the -n help text gives: 100 in advise, 1000 in search, 10000
// otherwise.
std::uint64_t DefaultRuns(CommandLine::Mode mode) {
  if (mode == CommandLine::Mode::Advise) return 100;
  return mode == CommandLine::Mode::Search ? 1000 : 10000;
}

std::string BestOutOfReach(const Build& build, std::string_view who) {
  // Only builds with the HyperReaction talent are refused; every other build gets the empty
  // string, which callers take as solvable.
  if (build.Talents[HyperReaction] == 0) return {};
  // The fewest states any roster entry would need: a choice in a phase
  // depends on the turn start's state and on the phase, who has acted in
  // it, and the points both sides have left.
  const TFighter player = MakeFighter(build);
  std::uint64_t fewest = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t turnStarts = 0;
  for (std::int32_t index = 0; index < RosterSize; ++index) {
    const TEnemy enemy = RosterEntry(index);
    // 256 times both HP values, each counted as at least 1; for example, player HP 100 against
    // enemy HP 50 gives 1,280,000 turn starts.
    const std::uint64_t starts = std::uint64_t{256} *
                                 static_cast<std::uint64_t>(std::max(player.CurStats[StatHP], 1)) *
                                 static_cast<std::uint64_t>(std::max(enemy.CurStats[StatHP], 1));
    // Multiplies by 2, by SlotCount and by each side's speed plus one (speed counted as at least
    // 0), so the count grows with both speeds.
    const std::uint64_t inTurn = starts * 2 * SlotCount *
                                 static_cast<std::uint64_t>(std::max(player.CurStats[StatSpeed], 0) + 1) *
                                 static_cast<std::uint64_t>(std::max(enemy.CurStats[StatSpeed], 0) + 1);
    // Keeps the smallest state count and the turn starts that produced it; on a tie, the earlier
    // roster entry stays.
    if (inTurn < fewest) {
      fewest = inTurn;
      turnStarts = starts;
    }
  }
  // Whenever the talent is present, the message is never empty, whatever the counts are.
  return std::string(who) + " cannot play talent d (" + std::to_string(turnStarts) +
         " turn starts against the smallest enemy become at least " + std::to_string(fewest) +
         " states when each action is chosen in its phase): choose a build without it";
}

std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> args, std::string& error) {
  CommandLine line;
  // With no arguments there is no mode to read, so parsing is refused.
  if (args.empty()) {
    error = "say what to run: battles, hunts, search, merge, solve or advise";
    return std::nullopt;
  }
  std::size_t at = 0;
  // The mode must be the first argument; options before it are read as an unknown mode.
  const std::string_view mode = args[at++];
  if (mode == "battles") {
    line.Run = CommandLine::Mode::Battles;
  } else if (mode == "hunts") {
    line.Run = CommandLine::Mode::Hunts;
  } else if (mode == "search") {
    line.Run = CommandLine::Mode::Search;
  } else if (mode == "merge") {
    // merge skips the option table and every check below.
    return ParseMerge(args.subspan(at), error);
  } else if (mode == "solve") {
    line.Run = CommandLine::Mode::Solve;
  } else if (mode == "advise") {
    line.Run = CommandLine::Mode::Advise;
    // Advise's step default is set before the options are read, so a later --step overrides it.
    line.Step = 10;
  } else if (mode == "--help" || mode == "-h") {
    // The returned line keeps its default Run, which is Help.
    return line;
  } else {
    error = "unknown mode \"" + std::string(mode) + "\": battles, hunts, search, merge, solve or advise";
    return std::nullopt;
  }

  Given given;
  while (at < args.size()) {
    const std::string_view option = args[at++];
    // Help after the mode answers at once, whatever came before it or would follow it.
    if (option == "--help" || option == "-h") {
      line.Run = CommandLine::Mode::Help;
      return line;
    }
    const OptionEntry* entry = FindOption(option);
    if (entry == nullptr) {
      error = "unknown option \"" + std::string(option) + "\"";
      return std::nullopt;
    }
    std::string_view value;
    // A flag takes no value. Any other option consumes the next argument whatever it looks like,
    // so "--seed --csv" hands "--csv" to --seed, which refuses it as a number.
    if (!entry->Value.empty()) {
      if (at == args.size()) {
        error = std::string(option) + " wants a value";
        return std::nullopt;
      }
      value = args[at++];
    }
    // Options are taken in order, so a repeated option's last value wins.
    if (!entry->Take({option, value, line, given, error})) return std::nullopt;
  }

  const bool search = line.Run == CommandLine::Mode::Search;
  const bool solve = line.Run == CommandLine::Mode::Solve;
  // Advise returns before ParseBuild, so its Character stays the default build.
  if (line.Run == CommandLine::Mode::Advise) {
    // It searches every build with lookahead and re-checks with best.
    if (given.Build || given.Policy || given.Enemy || line.Sharded || line.Csv || line.Trace || given.Top) {
      error = "advise takes --step, -n, --check, --seed, --policy-seed, --threads, --knowledge and --cache";
      return std::nullopt;
    }
    // Best's re-checks use tables solved with the roster's weights, so the newcomer view only goes
    // with --check 0.
    if (line.Knows == Knowledge::Newcomer && line.Check != 0) {
      error =
          "advise --knowledge newcomer wants --check 0: best's tables are solved with the roster's weights";
      return std::nullopt;
    }
    return line;
  }
  if (search && given.Build) {
    error = "search tries every build: --stats and --talents do not apply";
    return std::nullopt;
  }
  // Trace needs battles and an enemy, so this runs before the general --enemy check below, which
  // then lets a traced battles run keep --enemy.
  if (line.Trace && (line.Run != CommandLine::Mode::Battles || !given.Enemy || line.Csv)) {
    error = "--trace belongs to battles, with --enemy K, and has no CSV";
    return std::nullopt;
  }
  // --enemy is also allowed in solve, and in battles when --trace is given.
  if (!search && (given.Search || (given.Enemy && !solve && !line.Trace))) {
    error = "--step, --enemy, --top and --shard belong to search (--enemy also to solve and --trace)";
    return std::nullopt;
  }
  // best and lookahead-solved play from solved tables.
  const bool best = PolicyTables(line.Policy) != TableUse::None;
  if (given.Tables && !best && !solve) {
    error = "--plans and --cache belong to solve and the policies that play from solved tables";
    return std::nullopt;
  }
  // A part file does not record the knowledge, so merge could not tell a newcomer shard from a
  // veteran one; sharded runs must keep the default.
  if (line.Knows == Knowledge::Newcomer && (best || solve || line.Sharded)) {
    error =
        "--knowledge newcomer is for battles, hunts and search in one piece: best's tables are solved "
        "with the roster's weights, and a part file does not record it";
    return std::nullopt;
  }
  // The policy name is in the message so the user sees which table policy was refused.
  if (search && best) {
    error = "search cannot take --policy " + line.Policy +
            ": every build would be solved against every enemy, "
            "seconds to minutes each; solve and play the builds you choose with battles or hunts";
    return std::nullopt;
  }
  // With no --stats or --talents, this reads the defaults held in Given; on failure ParseBuild has
  // already written error.
  const std::optional<Build> build = ParseBuild(given.Stats, given.Talents, error);
  if (!build) return std::nullopt;
  line.Character = *build;
  if (best || solve) {
    // error is overwritten here, and left empty when the build can be solved, so a successful
    // parse returns with an empty error.
    error = BestOutOfReach(line.Character, solve ? "solve" : "--policy " + line.Policy);
    if (!error.empty()) return std::nullopt;
  }
  return line;
}

std::string HelpText() {
  std::string text =
      "velkor-sim: battles and whole hunts of VELKOR played by a policy, many times over.\n"
      "\n"
      "usage: velkor-sim battles|hunts|search [options]\n"
      "       velkor-sim merge [--csv] [--top K] FILE...\n"
      "       velkor-sim solve [--stats ..] [--talents ..] [--enemy K] [--plans SET] [--cache DIR]\n"
      "       velkor-sim advise [--step P] [-n N] [--check K] [--seed S] [--cache DIR]\n"
      "\n"
      "  battles   fight each of the twelve roster entries N times; a table of wins,\n"
      "            win rate with its 95% interval, average turns and HP left after a win\n"
      "  hunts     play N whole hunts; how many kills the runs reach, and the share\n"
      "            that reaches the ending\n"
      "  search    try every stat split in steps of --step points with every talent set\n"
      "            the pool can pay for; rank builds by the share of N hunts that reach\n"
      "            the ending (or by wins in N battles against --enemy)\n"
      "  merge     the ranking of a search from the part files of search --shard, the\n"
      "            same as one search would print\n"
      "  solve     solve the best play of the build against each enemy (or --enemy K)\n"
      "            and print its exact chance of winning and what the solve cost\n"
      "  advise    search every build in steps of --step (default 10) points with\n"
      "            lookahead, N hunts each (default 100); re-check the best --check K\n"
      "            (default 1) with talents and without by best (solving their tables\n"
      "            the first time: minutes a build); print the build to play of each\n"
      "            kind: its share of hunts reaching the ending and, per enemy, its\n"
      "            win rate and the first turn's most frequent plan, over 10 N runs\n"
      "\n"
      "options:\n";
  // Names and values are padded out to this column; every line of a description starts there.
  constexpr std::size_t Column = 26;  // where the descriptions start
  for (const OptionEntry& entry : Options) {
    std::string usage =
        "  " + std::string(entry.Name) + (entry.Value.empty() ? "" : " ") + std::string(entry.Value);
    // A usage too long for the column still gets one space before its description.
    usage += std::string(Column > usage.size() ? Column - usage.size() : 1, ' ');
    const std::string lines = Indented(entry.Help, Column);
    // Indented also indents the first line; dropping that first Column characters lets the first
    // line follow the padded usage.
    text += usage + lines.substr(Column);
    // The policy list goes right after --policy's own lines, indented two columns further,
    // followed by the shared details.
    if (entry.Name == "--policy") {
      for (const PolicyEntry& policy : Policies())
        text += std::string(Column + 2, ' ') + std::string(policy.Name) + ": " + std::string(policy.Summary) +
                "\n";
      text += Indented(PolicyDetails, Column);
    }
  }
  // --help is not in the table, so its line is written by hand after every table entry.
  text +=
      "  --help                  this text\n"
      "\n"
      "A bad argument gets a message and exit status 2; part files that merge\n"
      "cannot take, and output that cannot be written, exit status 1; running out\n"
      "of memory, exit status 3; broken invariants of the engine (a fault of the\n"
      "program), the tables and exit status 4.\n";
  return text;
}

}  // namespace velkor::sim

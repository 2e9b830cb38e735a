/*
 * Keeps a fixed table of the five policies the simulator offers, each with its name, help line,
 * whether it draws from its stream, what it reads of the solved tables, and a factory. Every
 * lookup walks that table in order and compares names exactly, so an unknown name falls to a
 * default.
 */
#include "sim/policy_registry.h"

#include <array>

#include "sim/best_policy.h"
#include "sim/greedy_policy.h"
#include "sim/lookahead_policy.h"
#include "sim/random_policy.h"
#include "sim/solved_lookahead_policy.h"

namespace velkor::sim {

namespace {

// One instantiation per policy class gives each entry a plain function pointer, which the
// constexpr table can hold.
template <class P>
std::unique_ptr<Policy> Make() {
  return std::make_unique<P>();
}

// A new policy is one class in a file of its own and one line here.
constexpr std::array<PolicyEntry, 5> Known{{
    {"greedy", "the plan that deals the most damage this turn; the candidate it outlasts best", false,
     TableUse::None, Make<GreedyPolicy>},
    {"lookahead", "each turn the plan (hits, guards, decoys, breaks) that fares best on copies", false,
     TableUse::None, Make<LookaheadPolicy>},
    {"random", "any affordable action or the end, each equally likely; any candidate", true, TableUse::None,
     Make<RandomPolicy>},
    {"best", "the proven best plan of each turn, from the matchup's solved table; the likeliest win", false,
     TableUse::Choices, Make<BestPolicy>},
    {"lookahead-solved", "lookahead whose copies end with the turn, scored by the solved table", false,
     TableUse::Values, Make<SolvedLookaheadPolicy>},
}};

}  // namespace

std::span<const PolicyEntry> Policies() { return Known; }

bool PolicyDraws(std::string_view name) {
  for (const PolicyEntry& entry : Known)
    if (entry.Name == name) return entry.Draws;
  // An unknown name reads as a policy that draws nothing.
  return false;
}

TableUse PolicyTables(std::string_view name) {
  for (const PolicyEntry& entry : Known)
    if (entry.Name == name) return entry.Tables;
  // An unknown name reads as a policy that reads no tables.
  return TableUse::None;
}

std::unique_ptr<Policy> MakePolicy(std::string_view name) {
  for (const PolicyEntry& entry : Known)
    if (entry.Name == name) return entry.Make();
  // Null tells the caller that no entry bears the name.
  return nullptr;
}

}  // namespace velkor::sim

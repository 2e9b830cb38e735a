#pragma once
// The policies the simulator knows, by name.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "sim/policy.h"

namespace velkor::sim {

// What a policy reads of the solved tables of its matchups.
enum class TableUse : std::uint8_t {
  None,
  Choices,  // the best plan of each state
  Values,   // the chance of winning of each state
};

struct PolicyEntry {
  std::string_view Name;
  std::string_view Summary;  // one line for --help
  bool Draws;                // it draws from the policy's stream: the policy seed matters
  // A policy that reads tables has them solved before any run begins, and
  // takes no talent d (out of a solve's reach) and no search (a solve for
  // every build and enemy).
  TableUse Tables;
  std::unique_ptr<Policy> (*Make)();
};

std::span<const PolicyEntry> Policies();

// A new policy of that name; null when there is none.
std::unique_ptr<Policy> MakePolicy(std::string_view name);

// Whether the policy of that name draws from its stream.
bool PolicyDraws(std::string_view name);

// What the policy of that name reads of the solved tables (None for none).
TableUse PolicyTables(std::string_view name);

}  // namespace velkor::sim

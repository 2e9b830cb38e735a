#pragma once
// The battle of the battle tests as the game has it at the console: a fresh
// run with its console battle, its player and its random state.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/tests/battle_fixture.h"
#include "battle_console/console_battle.h"
#include "testsupport/console_script.h"

namespace velkor::test {

class BattleScript : public ConsoleScript, public BattleSetup<BattleScript> {
 public:
  explicit BattleScript(std::vector<std::string> lines, std::uint32_t seed = 0)
      : ConsoleScript(std::move(lines), seed), At(Console()) {}

  BattleState& Battle() { return At.State; }

  ConsoleBattle At;
};

}  // namespace velkor::test

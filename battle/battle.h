#pragma once
// One battle between the player and a roster enemy, turn by turn: the engine
// that plays it on any battle state.

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_state.h"
#include "battle/player_agent.h"
#include "battle/turn.h"

namespace velkor {

// Plays turns on a set-up battle, agent on the player's side and screen
// watching, until a fighter has died, and says who won. It touches nothing
// but battle, agent and screen. There is no turn limit of the game; a caller
// may set one, and a battle still going after turnLimit turns gives Undecided.
BattleOutcome FightBattle(BattleState& battle, PlayerAgent& agent, BattleScreen& screen,
                          std::uint64_t turnLimit = std::numeric_limits<std::uint64_t>::max());

// FightBattle on a copy of a battle whose other copies play on from the
// same turn: chances[k] is the chance of the k-th turn from here, kept by
// the first copy to play it and replayed by the others (see TurnChance).
BattleOutcome FightBattle(BattleState& battle, std::vector<TurnChance>& chances, PlayerAgent& agent,
                          BattleScreen& screen, std::uint64_t turnLimit);

// The result text that the hunt keeps: "勝利", "敗北", or empty while undecided.
std::string_view ResultText(BattleOutcome outcome);

}  // namespace velkor

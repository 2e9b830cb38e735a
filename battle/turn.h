#pragma once
// One turn of a battle: both plans, the initiative, then up to five phases.

#include <array>
#include <cstdint>

#include "battle/battle_state.h"
#include "battle/resolution.h"

namespace velkor {

// What a turn draws before its phases when the enemy plans ahead: the
// enemy's plan, then who goes first, with the generator's state before and
// after each. These draws depend on nothing but that state and what a
// battle never changes (both speeds, the talents, the enemy's weights), so
// copies of one battle that begin a turn in the same state draw the same,
// whatever each has played: one copy keeps the chance, the others replay it
// without drawing. A look-ahead plays one copy on with every candidate.
struct TurnChance {
  bool Kept = false;  // every field below is filled, and the draws broke nothing
  std::uint32_t StateBefore = 0;
  std::array<std::uint8_t, SlotCount> EnemyPlan{};
  std::uint32_t StateAfterPlan = 0;
  int FirstSide = 0;
  std::uint32_t StateAfter = 0;
};

// Plays one turn of battle, with agent on the player's side and screen
// watching; result is decided when a fighter dies and Undecided otherwise.
void BattleTurn(BattleState& battle, PlayerAgent& agent, BattleScreen& screen, BattleOutcome& result);

// BattleTurn, the turn's chance replayed from chance where it was kept for
// the state the turn begins in, and drawn and kept in it otherwise. Only
// copies of one battle may share a chance. An enemy that chooses phase by
// phase draws during the phases, on points the player's breaks change: its
// turns are drawn every time.
void BattleTurn(BattleState& battle, TurnChance& chance, PlayerAgent& agent, BattleScreen& screen,
                BattleOutcome& result);

// Sets turn.FirstSide and turn.SecondSide: a lone Quick fighter goes first,
// otherwise a draw weighted by the two current speeds decides.
void DecideInitiative(BattleState& battle, TurnContext& turn);

// Plays the phases of a turn whose plans, initiative and action points are
// set, from turn.Phase to the end of the turn or a death; with firstActed,
// turn.FirstSide has already had its part of turn.Phase. This is how a copy
// of a battle caught inside a turn plays the rest of it.
void PlayPhases(BattleState& battle, TurnContext& turn, bool firstActed = false);

}  // namespace velkor

#pragma once
// The engine's side of a battle for its tests: a screen that writes down
// what the engine told it, and a player who plays plans from a list. What
// the console makes of each message is the console screen's own concern,
// tested beside it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/battle_screen.h"
#include "battle/battle_state.h"
#include "battle/player_agent.h"
#include "data/tables.h"

namespace velkor::test {

// One line per call, named after it, with the fighter's name, the action's
// name and the numbers as the game holds them (code page 932): "Show",
// "Announce ユウ 攻撃", "Damaged 鬼 12 AP", "TokenMade ガード full", "Pause"...
class RecordingScreen final : public BattleScreen {
 public:
  std::vector<std::string> Told;

  void TurnBegins(std::uint64_t turn) override { Told.push_back("TurnBegins " + std::to_string(turn)); }
  void Show(const BattleState&) override { Told.push_back("Show"); }
  void Announce(const TFighter& actor, std::uint8_t action) override {
    Told.push_back("Announce " + actor.Name.Text() + " " + std::string(ActionNames[action]));
  }
  void NoPoints() override { Told.push_back("NoPoints"); }
  void TokenMade(std::string_view tokenName, bool made) override {
    Told.push_back("TokenMade " + std::string(tokenName) + (made ? "" : " full"));
  }
  void Evaded(const TFighter& target) override { Told.push_back("Evaded " + target.Name.Text()); }
  void NotEvaded(const TFighter& target) override { Told.push_back("NotEvaded " + target.Name.Text()); }
  void Guarded(const TFighter& target) override { Told.push_back("Guarded " + target.Name.Text()); }
  void Damaged(const TFighter& target, std::int32_t amount, bool toPoints) override {
    Told.push_back("Damaged " + target.Name.Text() + " " + std::to_string(amount) + (toPoints ? " AP" : ""));
  }
  void Error(std::string_view place) override { Told.push_back("Error " + std::string(place)); }
  void Pause() override { Told.push_back("Pause"); }
};

using Plan = std::array<std::uint8_t, SlotCount>;
inline constexpr Plan NoPlan{actEnd, actEnd, actEnd, actEnd, actEnd};

// The player's side: each turn's plan from Plans, and with HyperReaction each
// slot's action from Choices, in order. A question with no answer left fails
// the test and ends the plan.
class ScriptedAgent final : public PlayerAgent {
 public:
  std::deque<Plan> Plans;
  std::deque<std::uint8_t> Choices;
  // The slot and the points of each HyperReaction choice, as offered.
  std::vector<std::pair<int, std::int32_t>> Offered;

  void PlanActions(BattleState& battle) override {
    if (Plans.empty()) {
      ADD_FAILURE() << "the engine asked for a plan the test did not give";
      return;
    }
    battle.ActionPlan[PlayerSide] = Plans.front();
    Plans.pop_front();
  }
  void SelectAction(BattleState& battle, int slot, std::int32_t points) override {
    Offered.emplace_back(slot, points);
    std::uint8_t& cell = battle.ActionPlan[PlayerSide][static_cast<std::size_t>(slot)];
    cell = actEnd;
    if (Choices.empty()) {
      ADD_FAILURE() << "the engine asked for an action the test did not give";
      return;
    }
    cell = Choices.front();
    Choices.pop_front();
  }
};

}  // namespace velkor::test

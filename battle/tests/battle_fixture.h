#pragma once
// Small hand-built fighters and a clean battle state for the battle tests,
// played on the engine's own: a recording screen and a scripted player.

#include <array>
#include <cstdint>
#include <string>

#include "battle/battle_state.h"
#include "battle/tests/recording_screen.h"
#include "data/fighter.h"
#include "data/tables.h"
#include "enemy/enemy.h"
#include "platform/cp932_literal.h"

namespace velkor::test {

using Stats = std::array<std::int32_t, 4>;
using Talents = std::array<std::uint8_t, 4>;

inline void SetFighter(TFighter& f, const std::string& name, Stats current, Stats base,
                       Talents talents = {}) {
  f.Name.Assign(name);
  f.CurStats = current;
  f.BaseStats = base;
  f.Talents = talents;
}

// The enemy of the examples: 鬼, hurt to 100 of 125 HP.
inline TEnemy Oni(std::array<std::int32_t, ActionCount> weights = {1, 3, 1, 1, 0, 0, 0, 0, 0}) {
  TEnemy e;
  SetFighter(e, "鬼"_cp, {100, 30, 25, 20}, {125, 30, 25, 20});
  e.ActionRate = weights;
  return e;
}

// The player of the examples and the battle of the tests, for a fixture
// (Self) that has a Player, a RandomState and its battle as Battle().
template <class Self>
class BattleSetup {
 public:
  // ユウ, hurt to 88 of 100 HP.
  void SetYuu(Talents talents = {}) {
    SetFighter(self().Player, "ユウ"_cp, {88, 20, 25, 25}, {100, 20, 25, 25}, talents);
  }

  // ユウ unhurt, with the given stats as both current and base values.
  void SetUnhurtYuu(Stats stats, Talents talents = {}) {
    SetFighter(self().Player, "ユウ"_cp, stats, stats, talents);
  }

  // A battle just begun between a copy of Player and enemy, drawing from
  // the state RandomState has now: empty plans, no markers, no tokens.
  void StartBattle(const TEnemy& enemy) {
    BattleState& battle = self().Battle();
    SetUpBattle(battle, self().Player, enemy, self().RandomState);
    for (auto& plan : battle.ActionPlan) plan.fill(actEnd);
    for (auto& done : battle.PhaseDone) done.fill(false);
    battle.ActionPoints = {0, 0};
  }

  void SetPlan(int side, std::array<std::uint8_t, 5> plan) {
    self().Battle().ActionPlan[static_cast<std::size_t>(side)] = plan;
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A battle as the engine plays it: its state, a screen that records what it
// is told, and a player from a script.
class BattleBench : public BattleSetup<BattleBench> {
 public:
  explicit BattleBench(std::uint32_t seed = 0) : RandomState(seed) {}

  BattleState& Battle() { return State; }

  TPlayer Player{};
  std::uint32_t RandomState;
  BattleState State;
  RecordingScreen Screen;
  ScriptedAgent Agent;
};

}  // namespace velkor::test

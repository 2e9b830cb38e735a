/*
 * Runs a battle turn by turn through one loop, FightTurns, which raises battle.Turn, tells the
 * screen that a turn begins and passes the turn to a callback until the result is decided or
 * turnLimit is reached. The two FightBattle overloads differ only in whether each turn also takes
 * a TurnChance from a list shared between copies. ResultText gives the kept text of an outcome.
 */
#include "battle/battle.h"

#include "battle/battle_screen.h"
#include "battle/turn.h"
#include "platform/cp932_literal.h"

namespace velkor {

namespace {

// Turns of battle until a fighter has died or turnLimit; play(k) plays the
// k-th turn from here.
template <class PlayTurn>
BattleOutcome FightTurns(BattleState& battle, BattleScreen& screen, std::uint64_t turnLimit, PlayTurn play) {
  BattleOutcome result = BattleOutcome::Undecided;
  // battle.Turn lives in the state, so turnLimit counts every turn since the battle began and not
  // only those of this call. If the limit is already reached, no turn is played and Undecided
  // comes back. k counts only this call's turns, and that is what indexes chances.
  for (std::size_t k = 0; battle.Turn < turnLimit; ++k) {
    ++battle.Turn;
    Tell(screen, [&](BattleScreen& shown) { shown.TurnBegins(battle.Turn); });
    play(k, result);
    if (result != BattleOutcome::Undecided) break;
  }
  return result;
}

}  // namespace

BattleOutcome FightBattle(BattleState& battle, PlayerAgent& agent, BattleScreen& screen,
                          std::uint64_t turnLimit) {
  return FightTurns(battle, screen, turnLimit,
                    [&](std::size_t, BattleOutcome& result) { BattleTurn(battle, agent, screen, result); });
}

BattleOutcome FightBattle(BattleState& battle, std::vector<TurnChance>& chances, PlayerAgent& agent,
                          BattleScreen& screen, std::uint64_t turnLimit) {
  return FightTurns(battle, screen, turnLimit, [&](std::size_t k, BattleOutcome& result) {
    // The first copy to reach its k-th turn appends a default entry so that chances[k] exists;
    // copies that come later find it already there.
    if (chances.size() <= k) chances.emplace_back();
    BattleTurn(battle, chances[k], agent, screen, result);
  });
}

std::string_view ResultText(BattleOutcome outcome) {
  switch (outcome) {
    case BattleOutcome::Victory:
      return "勝利"_cp;
    case BattleOutcome::Defeat:
      return "敗北"_cp;
    case BattleOutcome::Undecided:
      break;
  }
  return "";
}

}  // namespace velkor

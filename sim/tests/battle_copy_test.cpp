// A battle is a value: a copy taken mid-battle plays on by itself, touching
// neither the original nor anything outside, and ends as the original would.
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>
#include <vector>

#include "battle/battle.h"
#include "sim/build.h"
#include "sim/random_policy.h"
#include "sim/roster_entry.h"
#include "sim/seeds.h"

namespace velkor::sim {
namespace {

// What a battle has come to, in a form gtest compares and prints.
auto Summary(const BattleState& b) {
  return std::make_tuple(b.Turn, b.RandomState, b.PlayerFighter.CurStats, b.CurrentEnemy.CurStats,
                         b.ActionPoints, b.DecoyTokens, b.GuardTokens, b.ActionPlan);
}

// The rest of battle, with the player's side drawn from policySeed's stream.
BattleOutcome PlayOn(BattleState& battle, std::uint32_t policySeed) {
  RandomPolicy policy;
  policy.Reseed(PolicyStream(policySeed, 0));
  NullBattleScreen screen;
  return FightBattle(battle, policy, screen, 10000);
}

// Nothing in it points anywhere: a copy of its bytes is a whole battle.
static_assert(std::is_trivially_copyable_v<BattleState>);

TEST(BattleCopy, CopiesPlayOnIndependentlyAndLikeAFreshBattle) {
  const TFighter fighter = MakeFighter(Build{{30, 25, 20, 25}, {1, 0, 0, 0}});
  for (const std::int32_t enemy : {0, 5, RosterSize - 1}) {
    for (const std::uint32_t seed : {1u, 77u, 4000000000u}) {
      // A fresh battle played through on one stream of the policy's draws.
      BattleState fresh;
      SetUpBattle(fresh, fighter, RosterEntry(enemy), seed);
      BattleState whole = fresh;
      const BattleOutcome expected = PlayOn(whole, seed);

      // The same battle stopped after two turns, then copied twice.
      BattleState original = fresh;
      RandomPolicy policy;
      policy.Reseed(PolicyStream(seed, 0));
      NullBattleScreen screen;
      ASSERT_EQ(FightBattle(original, policy, screen, 2), BattleOutcome::Undecided)
          << "no battle left to copy";
      const auto stopped = Summary(original);
      BattleState a = original;
      BattleState b;
      b = original;
      EXPECT_EQ(&a.Fighters(PlayerSide), &a.PlayerFighter);
      EXPECT_EQ(&b.Fighters(EnemySide), &b.CurrentEnemy);

      const BattleOutcome first = PlayOn(a, seed + 1);
      EXPECT_EQ(Summary(original), stopped) << "playing a copy changed the original";
      EXPECT_EQ(Summary(b), stopped) << "playing a copy changed another copy";
      EXPECT_EQ(PlayOn(b, seed + 1), first);
      EXPECT_EQ(Summary(b), Summary(a)) << enemy << " seed " << seed;
      EXPECT_EQ(PlayOn(original, seed + 1), first);
      EXPECT_EQ(Summary(original), Summary(a));

      // Fresh copies replay the whole battle exactly.
      BattleState again = fresh;
      EXPECT_EQ(PlayOn(again, seed), expected);
      EXPECT_EQ(Summary(again), Summary(whole));
    }
  }
}

// A look-ahead plays one copy on with every candidate, each replaying the
// enemy's plans and the initiatives the first drew. Every copy must end
// exactly as if it had drawn them itself: copies that play differently, a
// copy of another battle thrown in (which must draw afresh), an enemy that
// chooses phase by phase (whose turns are never replayed), Quick fighters
// (no initiative draw) and a player choosing phase by phase.
TEST(BattleCopy, CopiesSharingTheTurnsChancesEndAsIfEachDrewThem) {
  struct Case {
    std::array<std::uint8_t, 4> player;  // talents
    std::int32_t enemy;
    std::array<std::uint8_t, 4> enemyTalents;
    bool replayed;  // the enemy plans ahead, so its turns are kept
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 8, {0, 0, 0, 0}, true},  {{0, 0, 1, 0}, 7, {0, 0, 0, 0}, true},
      {{0, 0, 0, 1}, 9, {0, 0, 0, 0}, true},  {{0, 0, 0, 0}, 10, {0, 0, 1, 0}, true},
      {{0, 0, 0, 0}, 8, {0, 0, 0, 1}, false}, {{0, 0, 0, 1}, 7, {0, 0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    const TFighter fighter = MakeFighter(Build{{30, 25, 20, 25}, c.player});
    TEnemy enemy = RosterEntry(c.enemy);
    enemy.Talents = c.enemyTalents;
    for (const std::uint32_t seed : {3u, 91u, 3000000000u}) {
      BattleState original;
      SetUpBattle(original, fighter, enemy, seed);
      RandomPolicy policy;
      policy.Reseed(PolicyStream(seed, 0));
      NullBattleScreen screen;
      ASSERT_EQ(FightBattle(original, policy, screen, 1), BattleOutcome::Undecided);
      BattleState other;
      SetUpBattle(other, fighter, enemy, seed + 1);

      std::vector<TurnChance> chances;
      for (std::uint32_t copy = 0; copy < 6; ++copy) {
        const BattleState& from = copy == 3 ? other : original;
        BattleState shared = from;
        BattleState drawn = from;
        RandomPolicy sharing;
        RandomPolicy drawing;
        sharing.Reseed(PolicyStream(seed, copy + 1));
        drawing.Reseed(PolicyStream(seed, copy + 1));
        const BattleOutcome outcome = FightBattle(shared, chances, sharing, screen, 60);
        EXPECT_EQ(outcome, FightBattle(drawn, drawing, screen, 60));
        EXPECT_EQ(Summary(shared), Summary(drawn)) << c.enemy << " seed " << seed << " copy " << copy;
      }
      ASSERT_FALSE(chances.empty());
      EXPECT_EQ(chances.front().Kept, c.replayed) << c.enemy;
    }
  }
}

}  // namespace
}  // namespace velkor::sim

/*
 * Works out every way one battle turn can go for a player plan, by replaying the turn on a scratch
 * copy of the engine's battle state with both fighters' hit points pinned far out of reach. A turn
 * is carried as a list of branches, each holding its chance, tokens, action points, the enemy's
 * remaining budget, who acts first, which sides have finished and a trace of hits. Outcomes steps
 * every branch through each phase's first and second side, forks on each enemy draw with
 * ForEachDraw and merges equal branches by their bytes after every half-phase. Finish then applies
 * a trace to real hit points, stopping at the first hit that brings a side to 0. Play, EnemyPlans,
 * CandidatePlans and AllPlans reuse the same model for one fixed line of play, the enemy's
 * possible plans and the player's plans.
 */
#include "sim/turn_model.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "battle/resolution.h"
#include "data/tables.h"
#include "sim/lookahead_policy.h"
#include "sim/roster_entry.h"

namespace velkor::sim {

namespace {

// Hit points that no turn can take away: the engine then plays the whole
// turn, and Finish decides where it would have stopped.
constexpr std::int32_t Untouchable = 1 << 30;

constexpr int Slots = SlotCount;

}  // namespace

std::int32_t TurnOutcome::PlayerLoss() const {
  std::int32_t loss = 0;
  // Enemy hits are stored positive and player hits negative, so only the negative entries count
  // here, taken as their magnitude.
  for (std::size_t i = 0; i < Hits; ++i) loss += Trace[i] < 0 ? -Trace[i] : 0;
  return loss;
}

std::int32_t TurnOutcome::EnemyLoss() const {
  std::int32_t loss = 0;
  for (std::size_t i = 0; i < Hits; ++i) loss += Trace[i] > 0 ? Trace[i] : 0;
  return loss;
}

// Order matters: with trace {+5, -3}, player 2 and enemy 4, the enemy drops to -1 first, so the
// result is Victory with the player still at 2.
TurnEnd Finish(const TurnOutcome& outcome, std::int32_t playerHP, std::int32_t enemyHP) {
  TurnEnd end{BattleOutcome::Undecided, playerHP, enemyHP};
  for (std::size_t i = 0; i < outcome.Hits; ++i) {
    const std::int32_t hit = outcome.Trace[i];
    if (hit > 0) {
      end.EnemyHP -= hit;
      if (end.EnemyHP <= 0) {
        end.Result = BattleOutcome::Victory;
        return end;
      }
    } else {
      end.PlayerHP += hit;
      if (end.PlayerHP <= 0) {
        end.Result = BattleOutcome::Defeat;
        return end;
      }
    }
  }
  return end;
}

Tokens Tokens::Held(std::int32_t playerDecoys, std::int32_t playerGuards, std::int32_t enemyDecoys,
                    std::int32_t enemyGuards) {
  // Clamping lets Index pack the four counts into base-4 digits.
  const auto held = [](std::int32_t n) { return std::clamp<std::int32_t>(n, 0, TokenLimit); };
  return {held(playerDecoys), held(playerGuards), held(enemyDecoys), held(enemyGuards)};
}

TurnStart StateOf(const BattleState& battle) {
  TurnStart start;
  start.PlayerHP = battle.PlayerFighter.CurStats[StatHP];
  start.EnemyHP = battle.CurrentEnemy.CurStats[StatHP];
  start.TokenIndex = Tokens::Held(battle.DecoyTokens[PlayerSide], battle.GuardTokens[PlayerSide],
                                  battle.DecoyTokens[EnemySide], battle.GuardTokens[EnemySide])
                         .Index();
  return start;
}

Plan EnemyPlanOf(const BattleState& battle) { return battle.ActionPlan[EnemySide]; }

void SetPlayerPlan(BattleState& battle, const Plan& plan) { battle.ActionPlan[PlayerSide] = plan; }

const TFighter& PlayerOf(const BattleState& battle) { return battle.PlayerFighter; }

// Matches by numbers rather than by identity, since the battle holds its own copy of the enemy;
// the first roster entry that matches wins.
std::int32_t RosterIndexOf(const BattleState& battle) {
  const EnemyNumbers& enemy = battle.CurrentEnemy;
  for (std::int32_t i = 0; i < RosterSize; ++i) {
    const TEnemy& entry = RosterEntry(i);
    if (entry.BaseStats == enemy.BaseStats && entry.Talents == enemy.Talents &&
        entry.ActionRate == enemy.ActionRate && entry.Name.Text() == enemy.Name.Text())
      return i;
  }
  return -1;
}

void TurnModel::PlanAgent::PlanActions(BattleState& battle) { battle.ActionPlan[PlayerSide] = Chosen; }

// Used when the player picks slot by slot: a chosen action the remaining points cannot pay for
// becomes actEnd, which ends the player's turn at that slot.
void TurnModel::PlanAgent::SelectAction(BattleState& battle, int slot, std::int32_t points) {
  const auto s = static_cast<std::size_t>(slot);
  const std::uint8_t action = Chosen[s];
  battle.ActionPlan[PlayerSide][s] =
      action != actEnd && ActionCosts[action] <= points ? action : std::uint8_t{actEnd};
}

// scratch_ is the only engine state Step plays on; its hit points are reset to Untouchable after
// every step, so they never reach 0.
TurnModel::TurnModel(const TFighter& player, const TEnemy& enemy) : player_(player), enemy_(enemy) {
  SetUpBattle(scratch_, player_, enemy_, 0);
  scratch_.PlayerFighter.CurStats[StatHP] = Untouchable;
  scratch_.CurrentEnemy.CurStats[StatHP] = Untouchable;
  // The enemy's slots are set from the branches' draws before its phases,
  // never drawn by the engine here.
  scratch_.CurrentEnemy.Talents[HyperReaction] = 0;
}

// Example: speeds 30 and 10 give 30 / 40 = 0.75; both 0 count as 1 and 1, giving 0.5. The halving
// keeps a + b within the int32 range of the draw while keeping the ratio close.
double TurnModel::PlayerFirst() const {
  const bool playerQuick = player_.HasTalent(Quick);
  const bool enemyQuick = enemy_.HasTalent(Quick);
  if (playerQuick != enemyQuick) return playerQuick ? 1.0 : 0.0;
  // The initiative draw: r below a + b, the player first when r < a.
  std::int64_t a = player_.CurStats[StatSpeed];
  std::int64_t b = enemy_.CurStats[StatSpeed];
  if (a == 0 && b == 0) a = b = 1;
  while (a + b > std::numeric_limits<std::int32_t>::max()) {
    a /= 2;
    b /= 2;
  }
  return static_cast<double>(a) / static_cast<double>(a + b);
}

// With firstSide given, exactly one root is returned, with chance 1; otherwise there is one root
// per side that has a chance above 0 of going first, and these chances add up to 1.
std::vector<TurnModel::Branch> TurnModel::Start(int tokens, int firstSide) const {
  const Tokens t = Tokens::At(tokens);
  Branch start;
  start.Tokens = {static_cast<std::int8_t>(t.PlayerDecoys), static_cast<std::int8_t>(t.PlayerGuards),
                  static_cast<std::int8_t>(t.EnemyDecoys), static_cast<std::int8_t>(t.EnemyGuards)};
  start.Points = {player_.CurStats[StatSpeed], enemy_.CurStats[StatSpeed]};
  start.EnemyBudget = enemy_.CurStats[StatSpeed];
  std::vector<Branch> roots;
  const double first = PlayerFirst();
  for (const int side : {PlayerSide, EnemySide}) {
    const double chance = side == PlayerSide ? first : 1.0 - first;
    if (firstSide >= 0 ? side != firstSide : chance <= 0) continue;
    start.Chance = firstSide >= 0 ? 1.0 : chance;
    start.FirstSide = static_cast<std::uint8_t>(side);
    roots.push_back(start);
  }
  return roots;
}

// Loads the branch into scratch_, runs one side's phase in the engine, then reads back what the
// phase changed; the damage it did is read as how far the target fell below Untouchable.
TurnModel::Branch TurnModel::Step(const Branch& from, int side, int phase, std::uint8_t action) {
  BattleState& s = scratch_;
  const auto p = static_cast<std::size_t>(phase);
  s.DecoyTokens = {from.Tokens[0], from.Tokens[2]};
  s.GuardTokens = {from.Tokens[1], from.Tokens[3]};
  s.ActionPoints = from.Points;
  s.ActionPlan[PlayerSide] = agent_.Chosen;
  if (side == EnemySide) s.ActionPlan[EnemySide][p] = action;
  BattleOutcome result = BattleOutcome::Undecided;
  TurnContext turn(result, agent_, screen_);
  turn.FirstSide = from.FirstSide;
  turn.SecondSide = 1 - from.FirstSide;
  turn.Phase = phase;
  turn.SideFinished = from.Finished;
  drivePhase(s, turn, side, 1 - side);

  Branch to = from;
  to.Tokens = {static_cast<std::int8_t>(s.DecoyTokens[PlayerSide]),
               static_cast<std::int8_t>(s.GuardTokens[PlayerSide]),
               static_cast<std::int8_t>(s.DecoyTokens[EnemySide]),
               static_cast<std::int8_t>(s.GuardTokens[EnemySide])};
  to.Points = s.ActionPoints;
  to.Finished = turn.SideFinished;
  const int target = 1 - side;
  std::int32_t& hp =
      target == PlayerSide ? s.PlayerFighter.CurStats[StatHP] : s.CurrentEnemy.CurStats[StatHP];
  const std::int32_t hit = Untouchable - hp;
  hp = Untouchable;
  if (hit != 0) {
    // Hits on one side in a row are one: whether that side dies at the first
    // or the last of them, the other side was hit before or after them all.
    // No fighter of the game survives a hit this large: keep it within 16 bits.
    const bool same = to.Hits > 0 && (to.Trace[to.Hits - 1] > 0) == (target == EnemySide);
    // Example: a trace ending in +4 followed by a hit of 3 on the enemy becomes +7; a later hit of
    // 2 on the player appends -2.
    std::int32_t total = hit + (same ? std::abs(std::int32_t{to.Trace[to.Hits - 1]}) : 0);
    total = std::min<std::int32_t>(total, std::numeric_limits<std::int16_t>::max());
    if (!same) ++to.Hits;
    to.Trace[to.Hits - 1] = static_cast<std::int16_t>(target == EnemySide ? total : -total);
  }
  return to;
}

// Points, budget, first side, finished flags, hits and trace all count as state; only Chance is
// left out.
bool TurnModel::SameState(const Branch& a, const Branch& b) {
  static_assert(sizeof(Branch) == 8 + StateBytes && offsetof(Branch, Tokens) == 8,
                "a branch's state is its bytes after the chance, with no gaps");
  return std::memcmp(&a.Tokens, &b.Tokens, StateBytes) == 0;
}

// Example: in slot 0 two affordable actions rated 2 and 6 give chances 0.25 and 0.75; in slot 1 a
// 崩し rated 2 weighs 4.
template <class F>
void TurnModel::ForEachDraw(std::int32_t points, int slot, F drawn) {
  // The running totals of the weights of what points afford, as the
  // enemy's draw forms them (RateAction).
  std::array<std::int64_t, ActionCount> running{};
  std::int64_t total = 0;
  for (std::size_t a = 0; a < ActionCount; ++a) {
    std::int64_t weight = ActionCosts[a] <= points ? enemy_.ActionRate[a] : 0;
    if (a == actBreak && slot == 1) weight *= 2;  // its second slot favours 崩し
    total += weight;
    running[a] = total;
  }
  // With no affordable action of positive weight the draw can only end the turn.
  const std::int64_t sum = running[ActionCount - 1];
  if (sum <= 0) {
    drawn(std::uint8_t{actEnd}, 1.0);
    return;
  }
  std::int64_t below = 0;
  for (std::size_t a = 0; a < ActionCount; ++a) {
    const std::int64_t weight = running[a] - below;
    below = running[a];
    if (weight > 0)
      drawn(static_cast<std::uint8_t>(a), static_cast<double>(weight) / static_cast<double>(sum));
  }
}

// The table is at least twice the number of branches, so linear probing always finds a free slot.
// Because kept never passes i, compacting in place only writes to places already read.
void TurnModel::Merge(std::vector<Branch>& branches) {
  // Open addressing on a hash of the state's bytes; what merges keeps the
  // place of its first branch, so the order never depends on the hash.
  std::size_t size = 16;
  while (size < 2 * branches.size()) size *= 2;
  slots_.assign(size, -1);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < branches.size(); ++i) {
    std::array<std::uint64_t, StateBytes / 8> words{};
    std::memcpy(words.data(), &branches[i].Tokens, StateBytes);
    std::uint64_t h = 0;
    // Each of the five 8-byte words is folded in with an xor and a multiply, and the index is
    // taken from bits above the twentieth.
    for (const std::uint64_t w : words) h = (h ^ w) * 0x9E3779B97F4A7C15u;
    std::size_t at = static_cast<std::size_t>(h >> 20) & (size - 1);
    while (true) {
      std::int32_t& slot = slots_[at];
      if (slot < 0) {
        slot = static_cast<std::int32_t>(kept);
        branches[kept++] = branches[i];
        break;
      }
      Branch& known = branches[static_cast<std::size_t>(slot)];
      if (SameState(known, branches[i])) {
        known.Chance += branches[i].Chance;
        break;
      }
      at = (at + 1) & (size - 1);
    }
  }
  branches.resize(kept);
}

// Each enemy draw splits one branch's chance among its children, so the merged chances still add
// up to 1.
void TurnModel::Outcomes(int tokens, const Plan& plan, std::vector<TurnOutcome>& outcomes) {
  agent_.Chosen = plan;
  // An enemy that plans ahead draws against a budget that starts at its speed and shrinks by each
  // drawn action's cost; otherwise it draws from the action points it has left in the engine.
  const bool ahead = EnemyPlansAhead();
  now_ = Start(tokens);
  for (int phase = 0; phase < Slots; ++phase) {
    for (const bool first : {true, false}) {
      next_.clear();
      for (const Branch& b : now_) {
        const int side = first ? b.FirstSide : 1 - b.FirstSide;
        if (b.Finished[static_cast<std::size_t>(side)]) {
          next_.push_back(b);
        } else if (side == PlayerSide) {
          // The player's slot comes from agent_, so no action is passed in.
          next_.push_back(Step(b, side, phase, actEnd));
        } else {
          // The enemy's slot, drawn as the game draws it: ahead of the turn
          // from what its plan has left, or now from its points left.
          const std::int32_t points = ahead ? b.EnemyBudget : b.Points[EnemySide];
          ForEachDraw(points, phase, [&](std::uint8_t action, double chance) {
            Branch child = Step(b, side, phase, action);
            child.Chance *= chance;
            if (action != actEnd) child.EnemyBudget -= ActionCosts[action];
            next_.push_back(child);
          });
        }
      }
      // Merging after every half-phase keeps the branch count down to the distinct states, instead
      // of letting it multiply with each enemy draw.
      Merge(next_);
      std::swap(now_, next_);
    }
  }
  outcomes.clear();
  // Once these fields are cleared, branches that differ only in them merge, so outcomes differ
  // only in tokens and hit trace.
  for (Branch& b : now_) {
    // What the next turn cannot tell apart is one outcome.
    b.Points = {};
    b.EnemyBudget = 0;
    b.FirstSide = 0;
    b.Finished = {};
  }
  Merge(now_);
  for (const Branch& b : now_) {
    TurnOutcome o;
    o.Chance = b.Chance;
    o.TokensAfter =
        static_cast<std::uint8_t>(Tokens{b.Tokens[0], b.Tokens[1], b.Tokens[2], b.Tokens[3]}.Index());
    o.Hits = b.Hits;
    o.Trace = b.Trace;
    outcomes.push_back(o);
  }
}

// Follows a single path, so the outcome's chance is 1; the enemy's slots are read from enemyPlan.
TurnOutcome TurnModel::Play(int tokens, const Plan& plan, const Plan& enemyPlan, int firstSide) {
  agent_.Chosen = plan;
  Branch b = Start(tokens, firstSide).front();
  for (int phase = 0; phase < Slots; ++phase) {
    for (const bool first : {true, false}) {
      const int side = first ? b.FirstSide : 1 - b.FirstSide;
      if (!b.Finished[static_cast<std::size_t>(side)])
        b = Step(b, side, phase,
                 side == EnemySide ? enemyPlan[static_cast<std::size_t>(phase)] : std::uint8_t{actEnd});
    }
  }
  TurnOutcome o;
  o.Chance = 1;
  o.TokensAfter =
      static_cast<std::uint8_t>(Tokens{b.Tokens[0], b.Tokens[1], b.Tokens[2], b.Tokens[3]}.Index());
  o.Hits = b.Hits;
  o.Trace = b.Trace;
  return o;
}

// Drawing actEnd closes the plan and leaves the later slots at actEnd; each plan's chance is the
// product of its slots' draw chances.
void TurnModel::EnemyPlans(std::vector<std::pair<Plan, double>>& plans) {
  plans.clear();
  Plan plan;
  plan.fill(actEnd);
  const auto draw = [&](const auto& self, int slot, std::int32_t points, double chance) -> void {
    if (slot == Slots) {
      plans.emplace_back(plan, chance);
      return;
    }
    const auto s = static_cast<std::size_t>(slot);
    ForEachDraw(points, slot, [&](std::uint8_t action, double c) {
      plan[s] = action;
      if (action == actEnd) {
        self(self, Slots, points, chance * c);
      } else {
        self(self, slot + 1, points - ActionCosts[action], chance * c);
      }
    });
    // Resetting the slot after its draws keeps a later sibling that ends earlier from inheriting
    // this slot's action.
    plan[s] = actEnd;
  };
  draw(draw, 0, enemy_.CurStats[StatSpeed], 1.0);
}

// Only the enemy's decoy count from the token index feeds the candidates; each candidate's First
// plan is kept, in the order given.
void TurnModel::CandidatePlans(int tokens, std::vector<Plan>& plans) {
  const Tokens t = Tokens::At(tokens);
  const std::int32_t speed = player_.CurStats[StatSpeed];
  std::vector<LookaheadPolicy::Candidate> candidates;
  LookaheadPolicy::Candidates(
      greedy_.TableFor(player_.CurStats[StatAttack], speed, enemy_.CurStats[StatDefense]), 0, speed, speed,
      t.EnemyDecoys, candidates);
  plans.clear();
  for (const auto& c : candidates) plans.push_back(c.First);
}

// Every affordable prefix is pushed once, at the slot where it ends, including the plan of actEnd
// alone; with a speed that pays for no action that is the only plan.
void TurnModel::AllPlans(std::vector<Plan>& plans) const {
  plans.clear();
  Plan plan;
  plan.fill(actEnd);
  const auto fill = [&](const auto& self, int slot, std::int32_t points) -> void {
    plans.push_back(plan);  // ends here
    if (slot == Slots) return;
    const auto s = static_cast<std::size_t>(slot);
    for (std::uint8_t a = 0; a < actEnd; ++a) {
      if (ActionCosts[a] > points) continue;
      plan[s] = a;
      self(self, slot + 1, points - ActionCosts[a]);
    }
    plan[s] = actEnd;
  };
  fill(fill, 0, player_.CurStats[StatSpeed]);
}

}  // namespace velkor::sim

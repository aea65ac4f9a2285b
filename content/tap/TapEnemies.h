#pragma once
// The walkers of the tap game and what they leave. Each walker has a Life, a tap sensor over its
// collider that deals one point per tap, a damage area that hurts the hero on contact (and then
// recoils it), and its loot: now and then a coin, and more rarely a heart that gives the hero back
// a point.
#include <string>
#include <vector>

#include "platform/Template.h"

namespace minicade::content {

struct TapEnemyKind {
    std::string name;
    std::string sprite;
    float life = 1;
    float speed = 1;
};

// slime (2 taps), bat (1 tap, fast), skeleton (4 taps, slow).
const std::vector<TapEnemyKind>& tapEnemyKinds();

inline constexpr int kTapEnemyLayer = 14;
inline constexpr int kTapHeroLayer = 15;
// What a walker that reaches the hero takes from its life.
inline constexpr float kTapContactDamage = 1;
// The chances that a walker drops a coin and a heart, drawn when it is made. Coins go to the
// profile's balance: at about one walker a second, a third of them keeps the tap game's pay near
// the arena's.
inline constexpr float kTapCoinChance = 0.35f;
inline constexpr float kTapHeartChance = 0.12f;

// A walker of one of `kinds` (indices into tapEnemyKinds), drawn from the engine's random
// source when it is made; it walks toward the object named "Hero".
Template tapWalker(std::vector<int> kinds);

}  // namespace minicade::content

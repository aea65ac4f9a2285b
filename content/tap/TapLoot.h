#pragma once
// What a defeated walker leaves: it lies where the walker fell for a moment, then flies to the
// hero and is collected (a coin for the run's purse, a heart back on the hero's life).
#include "platform/Template.h"

namespace minicade::content {

enum class TapLootKind { Coin, Heart };

inline constexpr float kTapLootRestSeconds = 0.6f;
inline constexpr float kTapLootFlySpeed = 9;

Template tapLootTemplate(TapLootKind kind);

}  // namespace minicade::content

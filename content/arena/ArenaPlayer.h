#pragma once
// The arena's hero: sprite, colliders, stamina, the hand that holds the weapons, the five weapon
// templates (the amulet in hand at start) and the numbers of its body.
#include "platform/Math.h"

namespace minicade {
class Engine;
class Player;
namespace content {

// Hit points at the start of a run; the choices of "max_hp" add to them.
inline constexpr int kPlayerHitPoints = 120;

// Create it after the game manager, so the manager starts first (it loads the profile and puts
// the player on the spawn point before the player creates its weapons).
Player& buildArenaPlayer(Engine& engine, Vec3 at);

}  // namespace content
}  // namespace minicade

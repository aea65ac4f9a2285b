#pragma once
// The tile scene's templates and figures: a tile (collider, card, picture, mask), the fight's
// enemy and the hero.
#include "platform/Template.h"

namespace minicade {
class Engine;
class GameObject;
namespace content {

Template tileTemplate();
Template tileEnemyTemplate();
GameObject& buildTileHero(Engine& engine);

inline constexpr int kTileEnemyHitPoints = 100;

}  // namespace content
}  // namespace minicade

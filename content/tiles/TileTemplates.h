#pragma once
// The tile scene's templates and figures: a tile (collider, card, picture, mask), the fight's
// enemy and the hero.
#include "platform/Math.h"
#include "platform/Template.h"

namespace minicade {
class Engine;
class GameObject;
namespace content {

Template tileTemplate();
Template tileEnemyTemplate();
GameObject& buildTileHero(Engine& engine);

inline constexpr int kTileEnemyHitPoints = 100;
inline constexpr Vec3 kTileEnemySpawnPoint{3.8f, -4.75f, 0};

}  // namespace content
}  // namespace minicade

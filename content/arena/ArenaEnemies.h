#pragma once
// The arena's enemy templates, in the order the wave script's template indices name them:
// 0 chaser, 1 striker, 2 shooter, 3 supporter, 4 the boss. The mimic chests stand on the map
// instead of coming in waves.
#include <vector>

#include "platform/Template.h"

namespace minicade {
class Engine;
namespace content {

enum class ArenaEnemyKind { Chaser = 0, Striker = 1, Shooter = 2, Supporter = 3, Boss = 4 };

const std::vector<Template>& arenaEnemyTemplates();
// The enemy bullet every enemy weapon fires (from the game manager's pool).
Template arenaEnemyBulletTemplate();
Template arenaMimicTemplate();
// The mimic chests at their fixed places.
void placeMimics(Engine& engine);

}  // namespace content
}  // namespace minicade

#pragma once
// What the arena drops and scatters: the coin, experience gem and blood bag the loot containers
// drop, the hit flash, the drop shadow, the lightning strike, the stone-pad chest the game manager
// places once per map region, and the crates on the map.
#include "platform/Template.h"

namespace minicade {
class Engine;
class GameManager;
namespace content {

// Fills the game manager's drop and effect templates and its stone-pad chest.
void assignLootTemplates(GameManager& game);
// Destructible crates holding coins, at fixed places away from the spawn point.
void placeCrates(Engine& engine);

Template coinTemplate();
Template expItemTemplate();
Template bloodBagTemplate();
Template stonePadChestTemplate();
// A heart that raises the player's maximum hit points for the rest of the run.
Template heartTemplate();
// Spike traps on the floor near the ruins: they hurt the player who walks over them.
void placeTraps(Engine& engine);

}  // namespace content
}  // namespace minicade

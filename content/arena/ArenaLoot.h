#pragma once
// What the arena drops and scatters: the coin, experience gem and blood bag the loot containers
// drop, the hit flash, the drop shadow, the lightning strike, the stone-pad chest the game manager
// places once per map region, and the crates on the map.
#include "platform/Template.h"

namespace minicade {
class Engine;
struct ArenaSceneRefs;
class GameObject;
namespace content {

// Fills the scene's drop and effect templates and its stone-pad chest.
void assignLootTemplates(ArenaSceneRefs& scene);
// Destructible crates holding coins, at fixed places away from the spawn point.
void placeCrates(Engine& engine);
// A breakable crate with its coins, as placeCrates places them.
void dressCrate(GameObject& o);
// A chest that opens when the player walks into it and spills coins.
Template coinChestTemplate();

Template coinTemplate();
Template expItemTemplate();
Template bloodBagTemplate();
Template stonePadChestTemplate();
// A heart that raises the player's maximum hit points for the rest of the run.
Template heartTemplate();
// Spike traps on the floor near the ruins: they hurt the player who walks over them.
void placeTraps(Engine& engine);
// A spike trap, as placeTraps places them.
void dressSpikeTrap(GameObject& o);

}  // namespace content
}  // namespace minicade

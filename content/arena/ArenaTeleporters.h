#pragma once
// The arena's teleporters: four pads, one in each quarter inside the ruins. Walking onto one
// activates it and opens the menu with the map, where its icon takes the player back to it.
namespace minicade {
class Engine;
namespace content {

void placeTeleporters(Engine& engine);

}  // namespace content
}  // namespace minicade

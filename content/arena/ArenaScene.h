#pragma once
// The arena scene (build index 1, "Level"): the tile-map arena with its walls and props, the game
// manager, the player with the five weapons, the enemy spawner running the arena's wave script,
// loot, the camera rig, and the interface built by buildArenaHud.
namespace minicade {
class Engine;
class GameManager;
namespace content {

void buildArenaScene(Engine& engine);
// The same run for a game built on the arena: its game manager is returned before it starts, so
// the caller can change its switches (game name, heartbeat schedule, restart scene).
GameManager& buildArenaRun(Engine& engine);
// The arena for its map editor: the same map, player and interface, the game manager in editor
// mode, and no spawner.
GameManager& buildArenaForEditing(Engine& engine);

}  // namespace content
}  // namespace minicade

#pragma once
// The arena as its own map editor ("Editor"): the same map, player and interface, the game
// manager in editor mode with the editor's panel, and no waves.
namespace minicade {
class Engine;
namespace content {

void buildMapEditorScene(Engine& engine);

}  // namespace content
}  // namespace minicade

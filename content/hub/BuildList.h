#pragma once
// The scenes of the game in build order: index 0 the start menu, index 1 the arena, then the
// others by name.
namespace minicade {
class Engine;
namespace content {

void addBuildList(Engine& engine);

}  // namespace content
}  // namespace minicade

#pragma once
// The arena's generated art: a pixel-art sprite for every kind of object the arena shows, an icon
// for every skill of the catalogue, and the arena's sound effects. Registered into the engine's
// sprite and sound libraries; calling it again does nothing.
namespace minicade {
class Engine;
namespace content {

void registerArenaArt(Engine& engine);

}  // namespace content
}  // namespace minicade

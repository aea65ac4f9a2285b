#pragma once
// The map editor's panel over the arena: the building list (icon, name and description of each
// item), the delay field for arrow traps, the keys' help line and the status line of the last
// save. Returns the object holding the MapEditor; the game manager activates it in editor mode.
namespace minicade {
class Engine;
class GameObject;
namespace content {

GameObject& buildMapEditorPanel(Engine& engine);

}  // namespace content
}  // namespace minicade

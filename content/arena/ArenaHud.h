#pragma once
// The arena's interface: the canvas and its scaler, the HUD (health, experience, coins, timer,
// ammunition, weapon icon, learnt skills), the level-up panel, the death menu with its revive
// choices, the pause and character menus, floating texts and the audio manager. Returns the UI
// manager the game manager holds.
namespace minicade {
class Engine;
class UIManager;
namespace content {

UIManager& buildArenaHud(Engine& engine);

}  // namespace content
}  // namespace minicade

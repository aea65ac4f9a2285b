#pragma once
// The arena's interface: the canvas and its scaler, the HUD (health, experience, rage, coins,
// kills, timer, ammunition, weapon icon, learnt skills, the boss bar), the level-up panel, the
// death menu with its revive choices, the in-game menu with the character page, the level-finished
// and "continued" screens, the dialogs, floating texts, the audio manager and, on phones, the
// on-screen controls. Returns the UI manager the game manager holds.
#include "content/arena/ArenaBalance.h"

namespace minicade {
class Engine;
class UIManager;
namespace content {

// Shares of the run's coins credited to the stored balance by the menus' ways out of a run.
inline constexpr float kDeathMenuRewardRatio = kRewardRatioAfterDeath;
inline constexpr float kPauseMenuRewardRatio = kRewardRatioLeavingRun;
inline constexpr float kLevelFinishedRewardRatio = kRewardRatioLevelFinished;
// The canvas is laid out on this screen and scaled to the real one.
inline constexpr float kHudReferenceWidth = 1920, kHudReferenceHeight = 1080;

// Builds the interface into the current scene. Call it after creating the game manager: the
// on-screen controls follow its `isMobile`, and the interface is kept across scene loads with it.
UIManager& buildArenaHud(Engine& engine);

}  // namespace content
}  // namespace minicade

#pragma once
// The game's generated default art, so every game has pictures and sounds without an art
// department: pixel-art sprites drawn from small palettes and shapes, and sound effects
// synthesized from waveforms and envelopes. Everything is made once per process and shared.
//
// Sprites (16 texture pixels per world unit unless said): "hero", "enemy_slime", "enemy_bat",
// "enemy_skeleton", "enemy_boss" (2 × 2 units), "projectile", "enemy_bullet", "coin", "gem",
// "heart", "floor", "wall", "shadow", "particle", "white" (1 × 1 unit), and the UI pieces
// "ui_panel", "ui_button" (both sliced), "ui_bar_bg", "ui_bar_fill", "ui_knob", "ui_joystick"
// that the engine's widget makers (platform/ui/Widgets.h) draw with.
// Sounds: "hit", "shoot", "pickup", "levelup", "death", "click" and the looping "music".
//
// A picture or sound file of the same name in the asset folder (sprites/<name>.png,
// sounds/<name>.wav) replaces the generated one when the window backend starts.
#include <string>
#include <vector>

namespace minicade {

class SpriteLibrary;
class AudioLibrary;

namespace content {

// Every sprite and sound library an engine makes from now on starts with this art. Each program
// that runs the game calls it once at startup, before its first engine: minicade, the test
// suites of the game, the benchmarks and the fuzz targets that play it.
void stockGameArt();

void registerGameSprites(SpriteLibrary& sprites);
void registerGameSounds(AudioLibrary& sounds);

const std::vector<std::string>& gameSpriteNames();
const std::vector<std::string>& gameSoundNames();

}  // namespace content
}  // namespace minicade

#pragma once
// The ruler simulator's scene ("Ruler"): the arena run (map, player, enemies, waves, interface)
// under the game name "ruler" with the ruler's heartbeat schedule, and over it the challenge
// layer: the four resources at the top, the situation and its three answers at the bottom, and
// the end panel with the verdict once every situation is answered.
namespace minicade {
class Engine;
namespace content {

inline constexpr const char* kRulerSceneName = "Ruler";
// Every resource starts here, so that answers can lift it or sink it below zero.
inline constexpr int kRulerStartingResource = 50;

void buildRulerScene(Engine& engine);

}  // namespace content
}  // namespace minicade

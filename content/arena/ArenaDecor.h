#pragma once
// The arena's finishing touches: shadows under the figures, draw order by height (lower on the
// screen in front), bobbing loot and drifting clouds.
namespace minicade {
class Engine;
class GameObject;
namespace content {

// The sorting layer every figure and standing prop shares, so their order by height decides who
// covers whom.
inline constexpr const char* kStandingLayer = "Default";

// A drop shadow at the figure's feet and a sorting order that follows its height.
void decorateFigure(GameObject& figure);
// The sorting order of a prop that stands still at height y, the same rule the figures follow.
int standingOrder(float y);
// Loot lying on the ground bobs up and down.
void addBobbing(GameObject& pickup);
// A few clouds drifting over the view.
void placeClouds(Engine& engine);

}  // namespace content
}  // namespace minicade

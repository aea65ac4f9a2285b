#pragma once
// The scene transition of the arena's portals: a canvas "SCUI" over everything, with a caption and
// a progress bar, hidden until a portal starts its load, and the transition component under the
// portal that drives it.
namespace minicade {
class GameObject;
namespace content {

// Adds the transition as a child of `portal` and builds its canvas in the portal's scene.
void attachSceneTransition(GameObject& portal);

}  // namespace content
}  // namespace minicade

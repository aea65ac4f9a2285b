#pragma once
// The arena's view: the main camera and the camera rig's virtual cameras, the one that follows
// the player, and the boss cameras the introductions, stage changes, deaths and the portal reveal
// raise above it; the post-processing volumes of the picture.
#include "platform/Ref.h"

namespace minicade {
class Engine;
struct ArenaSceneRefs;
class GameObject;
class VirtualCamera;
namespace content {

// Half the visible height in world units: about 20 x 11 units on a 16:9 screen.
inline constexpr float kArenaViewSize = 5.5f;

struct ArenaCameras {
    Ref<VirtualCamera> follow, boss, bossDeath;
};

ArenaCameras buildArenaCameras(Engine& engine, GameObject& player);

// The three post-processing looks: the arena's own, the grey of a paused game and the red flash
// of a hit on the player. The game manager puts the profiles on the volumes when it starts.
void buildArenaVolumes(Engine& engine, ArenaSceneRefs& scene);

}  // namespace content
}  // namespace minicade

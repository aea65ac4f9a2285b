#pragma once
// The arena's ground: a 60 x 40 floor tile map centred on the origin, blocking ruins and props,
// the markers of the map corners and the spawn point, torches and the global light, crates, a
// healing fountain, the mimic chests, the teleporters and the (hidden) portal that the finished
// level opens, with its scene transition.
#include "platform/Math.h"
#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {
class Engine;
class GameObject;
class Light2D;
class Tilemap;
namespace content {

// The floor's size in cells (one world unit each); the floor's lower-left corner lies at
// -kArenaSize / 2, so the origin is the arena's centre.
inline constexpr Vec2i kArenaSize{60, 40};

struct ArenaMap {
    Ref<Tilemap> floor;
    Ref<GameObject> topLeft, bottomRight;
    Ref<GameObject> spawnPoint;
    Ref<GameObject> levelPortal;
    Ref<Light2D> globalLight;
};

ArenaMap buildArenaMap(Engine& engine);

// What makes a torch light its surroundings and the fountain heal, wherever they stand: the
// scene's own and the ones placed with the map editor are the same.
void dressTorchLight(GameObject& torch);
void dressFountainWater(GameObject& fountain);

}  // namespace content
}  // namespace minicade

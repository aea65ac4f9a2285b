#pragma once
// The arena's ground: a 60 x 40 floor tile map centred on the origin, blocking ruins and props,
// the markers of the map corners and the spawn point, torches and the global light, crates, a
// healing fountain, the mimic chests and the (hidden) portal that the finished level opens.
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

// The props the map editor may place, matched by object name when a saved map is loaded:
// "Tree", "Rock", "Bush", "Torch".
std::vector<Template> arenaBuildingItems();

}  // namespace content
}  // namespace minicade

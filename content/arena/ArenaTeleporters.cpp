#include "content/arena/ArenaTeleporters.h"

#include "content/arena/ArenaMap.h"
#include "platform/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Teleporter.h"

namespace minicade::content {

namespace {

// Cells inside each quarter's broken wall, clear of the walls themselves.
constexpr Vec2i kCells[] = {{12, 12}, {kArenaSize.x - 13, 12}, {12, kArenaSize.y - 13},
                            {kArenaSize.x - 13, kArenaSize.y - 13}};
constexpr float kTriggerRadius = 0.5f;
// On the ground with the pickups, under every figure.
constexpr int kPadOrder = 50;

Vec3 cellCentre(Vec2i cell) {
    return {static_cast<float>(cell.x) - kArenaSize.x / 2.f + 0.5f, static_cast<float>(cell.y) - kArenaSize.y / 2.f + 0.5f,
            0};
}

}  // namespace

void placeTeleporters(Engine& engine) {
    GameObject& all = engine.createObject("Teleporters");
    for (Vec2i cell : kCells) {
        // The object's name is the label shown while the player stands on it.
        GameObject& o = engine.createObject("传送点", &all);
        o.transform().position(cellCentre(cell));
        o.layer(layers::Pickup);
        o.addComponent<CircleCollider>(kTriggerRadius).isTrigger(true);
        auto& look = o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get("teleporter"));
        look.sortingLayer("Shadow");
        look.sortingOrder(kPadOrder);
        auto& pad = o.addComponent<Teleporter>();
        pad.destroyAfterCollect = false;  // it stays, and stays active, after the first touch
        pad.soundName = "pickup";
    }
}

}  // namespace minicade::content

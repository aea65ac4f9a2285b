#include "content/arena/ArenaBagPickups.h"

#include "content/arena/ArenaDecor.h"
#include "enemies/Collectable.h"
#include "platform/Engine.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/CharacterHUD.h"

namespace minicade::content {

namespace {

constexpr float kPickupRadius = 0.45f;
// On the ground with the other pickups: over the shadows, under every figure.
constexpr int kPickupOrder = 100;
// The bag's pictures are a unit wide; a pickup on the floor is smaller than a crate.
constexpr float kPickupScale = 0.7f;

// A pickup that puts one `itemId` into the bag, drawn with the bag's own picture of it.
Template bagPickup(const char* name, int itemId, const char* picName) {
    return {name, [itemId, picName](GameObject& o) {
                o.layer(layers::Pickup);
                o.transform().localScale({kPickupScale, kPickupScale, 1});
                o.addComponent<CircleCollider>(kPickupRadius / kPickupScale).isTrigger(true);
                auto& look = o.addComponent<SpriteRenderer>(
                    o.engine().system<SpriteLibrary>().get(std::string("ItemSprites/") + picName));
                look.sortingLayer("Shadow");
                look.sortingOrder(kPickupOrder);
                addBobbing(o);
                auto& item = o.addComponent<Collectable>();
                item.autoUseWhenCollect = false;
                item.itemId = itemId;
                item.soundName = "pickup";
                // Taken on touch, like a coin: no name floats over it.
                item.enableDisplayText = false;
            }};
}

}  // namespace

Template appleTemplate() { return bagPickup("Apple", CharacterHUD::kAppleId, "apple"); }
Template chargerTemplate() { return bagPickup("Charger", CharacterHUD::kChargerId, "charger"); }

void placeBagPickups(Engine& engine, GameObject& parent) {
    // Beside the crates (open floor), a few steps from the spawn point first.
    const Vec3 apples[] = {{-7.5f, 6, 0}, {12.5f, 7, 0}, {-10.5f, -8, 0}, {11.5f, -9, 0}, {-22.5f, 14, 0}, {3, 2, 0}};
    const Vec3 chargers[] = {{-9, 7.5f, 0}, {25, -13.5f, 0}};
    GameObject& group = engine.createObject("BagPickups", &parent);
    for (Vec3 at : apples) engine.instantiate(appleTemplate(), at, 0, &group);
    for (Vec3 at : chargers) engine.instantiate(chargerTemplate(), at, 0, &group);
}

}  // namespace minicade::content

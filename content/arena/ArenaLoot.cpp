#include "content/arena/ArenaLoot.h"

#include "content/arena/ArenaDecor.h"
#include "core/ArenaSceneRefs.h"
#include "core/SlashLight.h"
#include "enemies/CollectableKinds.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Chest.h"
#include "props/Crate.h"
#include "props/StonePadItem.h"
#include "props/Trap.h"

namespace minicade::content {

namespace {

// Pickups are collected within this radius of their centre: a player standing still still picks
// up what falls right beside it.
constexpr float kPickupRadius = 0.45f;
// Coins and gems fly to a player who comes this near: picking up the run's experience must not
// mean walking into every crowd.
constexpr float kMagnetRadius = 1.1f;
constexpr int kCoinAmount = 1;
// A blood bag heals a tenth of the starting hit points.
constexpr int kBloodBagHeal = 12;
// A lightning strike hurts what stands within this radius; its slash keeps the default damage
// (the current weapon's), so the strike grows with the weapon.
constexpr float kLightningRadius = 0.6f;
constexpr float kLightningLife = 0.3f;
// A crate takes a few hits and gives a handful of coins.
constexpr int kCrateHitPoints = 12;
constexpr int kCrateCoins = 4;
// A chest placed with the map editor holds a little more than a crate and needs no breaking.
constexpr int kChestCoins = 6;
// Above the shadows of the same layer.
constexpr int kPickupOrder = 100;
// A heart adds a tenth of the starting hit points to the maximum (and heals as much).
constexpr int kHeartMaxHp = 12;
// A spike trap takes 3 hit points per hit; the player's immunity spaces the hits.
constexpr int kTrapDamage = 3;

SpritePtr sprite(const char* name) { return Engine::current().system<SpriteLibrary>().get(name); }

SpriteRenderer& look(GameObject& o, const char* spriteName, const char* sortingLayer) {
    auto& r = o.addComponent<SpriteRenderer>(sprite(spriteName));
    r.sortingLayer(sortingLayer);
    return r;
}

// Pickups lie on the ground: over the shadows, under every figure.
void pickupBody(GameObject& o, const char* spriteName, float radius = kPickupRadius) {
    o.layer(layers::Pickup);
    o.addComponent<CircleCollider>(radius).isTrigger(true);
    look(o, spriteName, "Shadow").sortingOrder(kPickupOrder);
}

void bobbingPickupBody(GameObject& o, const char* spriteName) {
    pickupBody(o, spriteName);
    addBobbing(o);
}

// A pickup that flies to the player from kMagnetRadius away (its collectable absorbs).
void magneticPickupBody(GameObject& o, const char* spriteName) {
    pickupBody(o, spriteName, kMagnetRadius);
    addBobbing(o);
}

Template gunHitTemplate() {
    return {"GunHit", [](GameObject& o) {
                auto& r = look(o, "particle", "Effects");
                r.color(Color::rgba8(255, 240, 200));
            }};
}

Template dropShadowTemplate() {
    return {"Shadow", [](GameObject& o) {
                auto& r = look(o, "shadow", "Shadow");
                r.color(Color{0, 0, 0, 0.45f});
            }};
}

Template lightningTemplate() {
    return {"Lightning", [](GameObject& o) {
                o.layer(layers::Weapon);
                look(o, "particle", "Effects").color(Color::rgba8(170, 210, 255));
                o.addComponent<CircleCollider>(kLightningRadius).isTrigger(true);
                o.addComponent<SlashLight>().timeLength = kLightningLife;
            }};
}

Template stonePadTemplate() {
    return {"StonePad", [](GameObject& o) {
                bobbingPickupBody(o, "stone_pad");
                auto& pad = o.addComponent<StonePadItem>();
                pad.soundName = "pickup";
                o.setActive(false);
            }};
}

}  // namespace

Template coinTemplate() {
    return {"Coin", [](GameObject& o) {
                magneticPickupBody(o, "coin");
                auto& coin = o.addComponent<Coin>();
                coin.enableAbsorb = true;
                coin.amount = kCoinAmount;
                coin.soundName = "coin";
                coin.enableDisplayText = false;
            }};
}

Template expItemTemplate() {
    return {"ExpGem", [](GameObject& o) {
                magneticPickupBody(o, "gem");
                auto& gem = o.addComponent<ExpItem>();
                gem.enableAbsorb = true;
                gem.amount = 1;  // the loot container sets the worth of each drop
                gem.soundName = "pickup";
                gem.enableDisplayText = false;
            }};
}

Template bloodBagTemplate() {
    return {"BloodBag", [](GameObject& o) {
                bobbingPickupBody(o, "blood_bag");
                auto& bag = o.addComponent<BloodBag>();
                bag.amount = kBloodBagHeal;
                bag.soundName = "heal";
            }};
}

// A chest the player opens by walking into it; the game manager replaces the first loot item with
// the stone pad of the chest's region.
namespace {

// A chest that opens when the player walks into it and stays, open, spilling `coins` coins.
LootContainer& chestBody(GameObject& o, int coins) {
    pickupBody(o, "item_chest");
    auto& chest = o.addComponent<Chest>();
    chest.emptyChest = sprite("chest_open");
    chest.destroyAfterCollect = false;
    chest.soundName = "pickup";
    auto& loot = o.addComponent<LootContainer>();
    loot.dropExpProbability = 0;
    loot.dropCoinProbability = 1;
    loot.dropCoinAmount = coins;
    loot.dropBloodProbability = 0;
    loot.dropPositionJitterX = loot.dropPositionJitterY = 0.6f;
    return loot;
}

}  // namespace

Template stonePadChestTemplate() {
    return {"StonePadChest", [](GameObject& o) {
                LootContainer& loot = chestBody(o, 3);
                loot.lootItems = {stonePadTemplate()};
                loot.lootItemProbabilities = {1};
            }};
}

Template coinChestTemplate() {
    return {"Chest", [](GameObject& o) { chestBody(o, kChestCoins).dropBloodProbability = 0.5f; }};
}

Template heartTemplate() {
    return {"Heart", [](GameObject& o) {
                bobbingPickupBody(o, "heart");
                auto& heart = o.addComponent<IncreaseMaxHpItem>();
                heart.amount = kHeartMaxHp;
                heart.soundName = "heal";
            }};
}

void dressSpikeTrap(GameObject& o) {
    o.layer(layers::Trap);
    look(o, "trap_spikes", "Floor").sortingOrder(2);
    o.addComponent<BoxCollider>(Vec2{0.8f, 0.8f}).isTrigger(true);
    auto& trap = o.addComponent<Trap>();
    trap.damage = kTrapDamage;
    trap.filter = ContactFilter::layers(layerMask("Player"), false);
}

void placeTraps(Engine& engine) {
    // In the inner corners of the four ruins, where a chased player is tempted to cut through.
    const Vec3 places[] = {{-20, -10, 0}, {-19, -10, 0}, {20, -10, 0}, {19, -10, 0},
                           {-20, 10, 0},  {-19, 10, 0},  {20, 10, 0},  {19, 10, 0}};
    GameObject& traps = engine.createObject("Traps");
    for (Vec3 at : places) {
        GameObject& o = engine.createObject("SpikeTrap", &traps);
        o.transform().position(at);
        dressSpikeTrap(o);
    }
}

void assignLootTemplates(ArenaSceneRefs& scene) {
    scene.gunHit = gunHitTemplate();
    scene.coin = coinTemplate();
    scene.expItem = expItemTemplate();
    scene.bloodBag = bloodBagTemplate();
    scene.dropShadow = dropShadowTemplate();
    scene.lightning = lightningTemplate();
    scene.stonePadChestPrefab = stonePadChestTemplate();
}

void placeCrates(Engine& engine) {
    const Vec3 places[] = {{-9, 6, 0}, {11, 7, 0}, {-12, -8, 0}, {13, -9, 0}, {-24, 14, 0}, {25, -15, 0}};
    GameObject& crates = engine.createObject("Crates");
    for (Vec3 at : places) {
        GameObject& o = engine.createObject("Crate", &crates);
        o.transform().position(at);
        dressCrate(o);
    }
}

void dressCrate(GameObject& o) {
    o.tag("Fighter");
    o.addComponent<BoxCollider>(Vec2{0.8f, 0.8f});
    look(o, "crate", kStandingLayer).sortingOrder(standingOrder(o.transform().position().y));
    auto& crate = o.addComponent<Crate>();
    crate._maxHitPoint = kCrateHitPoints;
    crate.hitPoint(kCrateHitPoints);  // a crate keeps the hit points its template gives it
    crate.enableHpRegen = false;
    auto& loot = o.addComponent<LootContainer>();
    loot.dropExpProbability = 0;
    loot.dropCoinProbability = 1;
    loot.dropCoinAmount = kCrateCoins;
    loot.dropBloodProbability = 0.5f;
}

}  // namespace minicade::content

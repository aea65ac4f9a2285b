#include "content/arena/ArenaBuildingItems.h"

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaEnemyParts.h"
#include "content/arena/ArenaLoot.h"
#include "content/arena/ArenaMap.h"
#include "content/art/ArrowTrapArt.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "props/Door.h"
#include "ui/PositionBasedSpriteOrder.h"
#include "weapons/RangedWeapon.h"

namespace minicade::content {

namespace {

// An arrow every two seconds, flying right for eight units: a corridor the player learns to time.
constexpr float kArrowCoolDown = 2, kArrowSpeed = 6, kArrowReach = 8;
constexpr int kArrowDamage = 4;

SpriteRenderer& standing(GameObject& o, const char* sprite) {
    auto& r = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get(sprite));
    r.sortingLayer(kStandingLayer);
    // Placed anywhere, so the drawing order follows the height as a figure's does.
    o.addComponent<PositionBasedSpriteOrder>();
    return r;
}

Template scenery(const char* name, const char* sprite) {
    return {name, [sprite](GameObject& o) { standing(o, sprite); }};
}

// A solid piece: movers and shots stop at it, as at the ruins.
void blocking(GameObject& o, Vec2 size) {
    o.layer(layers::Blocking);
    o.addComponent<BoxCollider>(size);
}

Template wall() {
    return {"Wall", [](GameObject& o) {
                standing(o, "wall_stone");
                blocking(o, {1, 1});
            }};
}

Template torch() {
    return {"Torch", [](GameObject& o) {
                standing(o, "torch");
                dressTorchLight(o);
            }};
}

Template spikeTrap() {
    return {"SpikeTrap", [](GameObject& o) { dressSpikeTrap(o); }};
}

// A stone block that shoots an arrow to the right every cooldown, once its start delay has passed.
Template arrowTrap() {
    return {"arrow_trap", [](GameObject& o) {
                standing(o, "trap_arrow");
                blocking(o, {1, 1});
                GameObject& weaponObject = o.engine().createObject("ArrowLauncher", &o);
                weaponObject.layer(layers::Weapon);
                weaponObject.transform().localPosition({0.6f, 0, 0});
                auto& w = weaponObject.addComponent<RangedWeapon>();
                w.name = "arrow_trap";
                w.owner = o;
                w.bullet = enemyBulletTemplate("bullet_arrow");
                w.levelsDamagePoint = {kArrowDamage};
                w.pushForce = {1};
                w.m_swingCoolDown = kArrowCoolDown;
                w._bulletSpeed = kArrowSpeed;
                w._shootDistance = kArrowReach;
                w.autoAttack = true;
                // Along the launcher's own direction, not at a target.
                w.autoTarget = false;
                w.weaponSwing = false;
                w.ammoPerShot = 0;
                w.canDamageEnemy = false;
                w.is_melee = false;
                w.is_ranged = true;
            }};
}

Template chest() { return coinChestTemplate(); }

// A door in a wall line: it swings open when the player walks into it and never blocks the way.
Template door() {
    return {"Door", [](GameObject& o) {
                standing(o, "door");
                o.addComponent<BoxCollider>(Vec2{1, 1.5f}).isTrigger(true);
                auto& door = o.addComponent<Door>();
                door.filter = ContactFilter::layers(layerMask("Player"), false);
                door.doorOpenSprite = o.engine().system<SpriteLibrary>().get("door_open");
            }};
}

Template crate() {
    return {"Crate", [](GameObject& o) {
                dressCrate(o);
                o.addComponent<PositionBasedSpriteOrder>();
            }};
}

Template fountain() {
    return {"Fountain", [](GameObject& o) {
                standing(o, "fountain");
                dressFountainWater(o);
            }};
}

}  // namespace

std::vector<Template> arenaBuildingItems() {
    return {wall(),    scenery("Tree", "tree"), scenery("Rock", "rock"), scenery("Bush", "bush"), torch(),
            spikeTrap(), arrowTrap(),           chest(),                 crate(),                 fountain(),
            door()};
}

const std::vector<BuildingItemLook>& arenaBuildingItemLooks() {
    static const std::vector<BuildingItemLook> looks = {
        {"Wall", "wall_stone", "石墙", "挡住敌人、玩家和子弹"},
        {"Tree", "tree", "树", "装饰，不挡路"},
        {"Rock", "rock", "岩石", "装饰，不挡路"},
        {"Bush", "bush", "灌木", "装饰，不挡路"},
        {"Torch", "torch", "火把", "照亮周围"},
        {"SpikeTrap", "trap_spikes", "地刺", "踩上去的玩家受伤"},
        {"arrow_trap", "trap_arrow", "箭塔", "延迟后每两秒向右射箭"},
        {"Chest", "item_chest", "宝箱", "碰到后打开，掉出金币"},
        {"Crate", "crate", "木箱", "打碎后掉出金币"},
        {"Fountain", "fountain", "泉水", "站在旁边慢慢回血"},
        {"Door", "door", "木门", "玩家走近时打开，不挡路"},
    };
    return looks;
}

void registerBuildingItemArt(Engine& engine) {
    auto& sprites = engine.system<SpriteLibrary>();
    for (SpritePtr s : {arena_art::arrowTrapSprite(), arena_art::arrowSprite()})
        if (!sprites.has(s->name)) sprites.registerSprite(s, "Props");
}

}  // namespace minicade::content

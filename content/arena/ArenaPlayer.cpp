#include "content/arena/ArenaPlayer.h"

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaWeapons.h"
#include "core/Player.h"
#include "core/Stamina.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::content {

namespace {

// Units per second; faster than every enemy but the charging striker, so a moving player can
// pick its fights.
constexpr float kPlayerSpeed = 2.4f;
// Seconds without further damage after a hit: enough to walk out of a crowd, short enough that a
// player standing in one still loses.
constexpr float kPlayerImmuneTime = 0.6f;
constexpr int kDodgeStamina = 10;

void body(GameObject& o) {
    o.tag("Fighter");
    o.layer(layers::Player);
    auto& r = o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get("hero"));
    r.sortingLayer(kStandingLayer);
    decorateFigure(o);
    // The feet block against walls; the capsule takes the hits and is switched off while immune.
    o.addComponent<BoxCollider>(Vec2{0.45f, 0.3f}).offset({0, -0.3f});
    o.addComponent<CapsuleCollider>(Vec2{0.5f, 0.8f}, CapsuleCollider::Direction::Vertical);
    auto& stamina = o.addComponent<Stamina>();
    stamina.value(stamina.maxValue);
}

}  // namespace

Player& buildArenaPlayer(Engine& engine, Vec3 at) {
    GameObject& o = engine.createObject("Player");
    o.transform().position(at);
    body(o);
    auto& player = o.addComponent<Player>();
    player.hand = engine.createObject("Hand", &o);
    player._maxHitPoint = kPlayerHitPoints;
    player._speedMultiple = kPlayerSpeed;
    player.ImmuneTime = kPlayerImmuneTime;
    player.enableHpRegen = true;
    player.dodgeStamina = kDodgeStamina;
    player.enableRestrictInsideMapBorder = true;
    player.restoreHPOnLevelUp = false;  // healing comes from blood bags, the fountain and "hp_regen"
    player.showHpAtScreenBottom = true;
    player.runSoundName = "";
    player.weapons = arenaWeaponTemplates();
    return player;
}

}  // namespace minicade::content

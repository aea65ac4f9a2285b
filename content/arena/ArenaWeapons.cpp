#include "content/arena/ArenaWeapons.h"

#include "content/arena/ArenaWeaponLooks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/ContactFilter.h"
#include "platform/physics/Layers.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"
#include "weapons/RotatingBullet.h"
#include "weapons/RotatingBulletWeapon.h"

namespace minicade::content {

namespace {

// The numbers of one weapon. Damage and push force have an entry for every level a weapon skill
// reaches (0 before the skill is learnt, then 1 to 8).
struct WeaponNumbers {
    const char* name;
    const char* sprite;
    const char* bulletSprite;
    float bulletRadius;
    float coolDown;
    float bulletSpeed;
    float shootDistance;
    int penetration;
    int bulletsPerShot;
    std::vector<int> damage;
    std::vector<float> push;
};

// Balance: the amulet alone clears the first minutes (a chaser takes two hits at level 0); each
// other weapon trades damage for reach or coverage, and all of them roughly triple from level 0 to 8
// so that the late waves and the boss need the levels the run has gathered.
const WeaponNumbers kAmulet{"amulet", "weapon_amulet", "bullet_rune", 0.15f, 0.9f, 6, 6, 1, 1,
                            {6, 7, 8, 10, 12, 14, 16, 18, 21}, {1.5f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2, 2.1f, 2.2f}};
// Thrown orbs fly out and come back, hitting on both legs.
const WeaponNumbers kThrowingGossip{"throwing_gossip", "weapon_throwing_gossip", "bullet_gossip", 0.2f, 1.6f, 5, 5, 3, 1,
                                    {8, 9, 10, 14, 15, 17, 25, 27, 30}, {2, 2, 2.2f, 2.4f, 2.6f, 2.8f, 3, 3.2f, 3.4f}};
// The ring: permanent orbs (flight distance and penetration beyond reach) that hurt each enemy at
// most twice a second. An orb circles at its speed x 0.05 from the player: 1.3 units.
const WeaponNumbers kRotatingGossip{"rotating_gossip", "weapon_rotating_gossip", "bullet_gossip", 0.18f, 0.5f, 26, 1e6f,
                                    1000000, 2, {3, 4, 5, 6, 8, 9, 10, 12, 14}, {1, 1, 1, 1.2f, 1.2f, 1.4f, 1.4f, 1.6f, 1.8f}};
// Short sword waves that cut through a crowd.
const WeaponNumbers kSword{"sword", "weapon_sword", "sword_wave", 0.35f, 1.2f, 5, 2.5f, 5, 1,
                           {10, 12, 14, 16, 19, 22, 26, 30, 35}, {3, 3, 3.2f, 3.4f, 3.6f, 3.8f, 4, 4.2f, 4.5f}};
// Fast, long, weak arrows.
const WeaponNumbers kIcepickGun{"icepick_gun", "weapon_icepick_gun", "bullet_icepick", 0.1f, 0.7f, 9, 8, 1, 1,
                                {4, 5, 6, 7, 8, 9, 11, 12, 14}, {1, 1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.8f}};

// The rage wave: twice a sword wave's size, through up to 20 enemies.
constexpr float kRageWaveRadius = 0.35f, kRageWaveScale = 2;
constexpr int kRageWavePenetration = 20;
// Orbs of the ring touch an enemy again after this many seconds.
constexpr float kOrbRehitInterval = 0.5f;
// Hits one orb may land on one enemy: the ring is permanent, so practically without limit.
constexpr int kOrbMaxHitsPerEnemy = 1000000;

SpritePtr sprite(const char* name) { return Engine::current().system<SpriteLibrary>().get(name); }

// What player projectiles may hurt: enemies and the destructible props, never through triggers
// (an enemy's hit box is a trigger and must not count as a second body).
ContactFilter playerShotFilter() { return ContactFilter::layers(layerMask("Enemy", "Default"), false); }

void projectileLook(GameObject& o, const char* spriteName, float radius) {
    o.tag("Bullet");
    o.layer(layers::Bullet);
    o.addComponent<CircleCollider>(radius).isTrigger(true);
    auto& r = o.addComponent<SpriteRenderer>(sprite(spriteName));
    r.sortingLayer("Effects");
}

Template projectile(const WeaponNumbers& n) {
    return {std::string(n.name) + " shot", [&n](GameObject& o) {
                projectileLook(o, n.bulletSprite, n.bulletRadius);
                o.addComponent<FlamingSword>().filter = playerShotFilter();
            }};
}

Template orb(const WeaponNumbers& n) {
    return {std::string(n.name) + " orb", [&n](GameObject& o) {
                projectileLook(o, n.bulletSprite, n.bulletRadius);
                auto& fs = o.addComponent<RotatingBullet>();
                fs.filter = playerShotFilter();
                fs.maxCollideTimes = kOrbMaxHitsPerEnemy;
                fs.minCollideInterval = kOrbRehitInterval;
                fs.forgetsStaleTargets = true;
            }};
}

// The rage attack's projectile: a large sword wave that cuts through everything in its way. The
// weapon gives it its owner and itself when it makes one.
Template rageProjectile() {
    return {"rage wave", [](GameObject& o) {
                projectileLook(o, "sword_wave", kRageWaveRadius);
                o.transform().localScale({kRageWaveScale, kRageWaveScale, 1});
                auto& fs = o.addComponent<FlamingSword>();
                fs.filter = playerShotFilter();
                fs.penetration = kRageWavePenetration;
            }};
}

void applyNumbers(RangedWeapon& w, const WeaponNumbers& n) {
    w.name = n.name;
    w.levelsDamagePoint = n.damage;
    w.pushForce = n.push;
    w.m_swingCoolDown = n.coolDown;
    w._bulletSpeed = n.bulletSpeed;
    w._shootDistance = n.shootDistance;
    w.m_penetration = n.penetration;
    w.m_instantBulletCount = n.bulletsPerShot;
    w.autoAttack = true;
    w.autoTarget = true;
    // The swing turns a melee weapon through its arc and would turn the shots with it; these
    // weapons keep pointing where the player aims them.
    w.weaponSwing = false;
    // A player weapon fires for the whole run.
    w.ammoPerShot = 0;
    w.is_melee = false;
    w.is_ranged = true;
    w.attackSoundName = "shoot";
    w.flamingSword = rageProjectile();
}

void weaponLook(GameObject& o, RangedWeapon& w, const WeaponNumbers& n) {
    o.layer(layers::Weapon);
    auto& r = o.addComponent<SpriteRenderer>(sprite(n.sprite));
    r.sortingLayer("Weapon");
    w.SpriteRenderer = r;
    o.addComponent<WeaponLook>().looks = weaponLevelLooks(o.engine(), n.sprite);
}

Template rangedWeapon(const WeaponNumbers& n, bool returns) {
    return {n.name, [&n, returns](GameObject& o) {
                auto& w = o.addComponent<RangedWeapon>();
                applyNumbers(w, n);
                w.canReturn = returns;
                w.bullet = projectile(n);
                weaponLook(o, w, n);
            }};
}

Template swordWeapon(const WeaponNumbers& n) {
    return {n.name, [&n](GameObject& o) {
                auto& w = o.addComponent<RangedWeapon>();
                applyNumbers(w, n);
                w.attackSoundName = "sword";
                w.bullet = projectile(n);
                weaponLook(o, w, n);
            }};
}

// The ring fires once at start and rebuilds itself when its skills change; it does not attack on
// the clock, or every cooldown would add orbs.
Template ringWeapon(const WeaponNumbers& n) {
    return {n.name, [&n](GameObject& o) {
                auto& w = o.addComponent<RotatingBulletWeapon>();
                applyNumbers(w, n);
                w.autoAttack = false;
                w.autoTarget = false;
                w.attackSoundName.clear();
                w.bullet = orb(n);
                weaponLook(o, w, n);
            }};
}

std::vector<Template> buildTemplates() {
    return {rangedWeapon(kAmulet, false), rangedWeapon(kThrowingGossip, true), ringWeapon(kRotatingGossip),
            swordWeapon(kSword), rangedWeapon(kIcepickGun, false)};
}

}  // namespace

const std::vector<Template>& arenaWeaponTemplates() {
    static const std::vector<Template> templates = buildTemplates();
    return templates;
}

Template arenaWeaponTemplate(std::string_view name) {
    const auto& all = arenaWeaponTemplates();
    auto found = std::find_if(all.begin(), all.end(), [name](const Template& t) { return t.name == name; });
    return found == all.end() ? Template{} : *found;
}

}  // namespace minicade::content

/*
 * Turns a weapon's base numbers and its owner's skills into the values a shot uses, counts its
 * ammunition and decides whether an attack may fire. The derived numbers are worked out at each
 * read and leave the base fields unchanged. An attack runs through NormalAttack, which takes
 * rounds, refills an empty clip from the reserve, may hold an enemy's fire, and then starts the
 * swing and CreateBullet as routines. CreateBullet starts from instantBulletCount, starts
 * showGunFire once its projectiles are out, and hands a placed gun with a set life to
 * destroyObjectAfterDelay.
 */
#include "weapons/RangedWeapon.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

namespace bs = bullet_script;

// Adds `bonus` for every threshold in `levels` that the skill's level reaches.
Weapon::SkillRule levelSteps(std::initializer_list<int> levels, float bonus) {
    // The rule outlives this call, while the array behind an initializer_list does not, so the
    // levels are copied.
    std::vector<int> thresholds(levels);
    return [thresholds, bonus](const Skill& skill, float value) {
        // Thresholds add up: with levels {2, 5} and a bonus of 0.2, level 3 adds 0.2 and level 5
        // adds 0.4.
        for (int level : thresholds)
            if (skill.skillLevel >= level) value += bonus;
        return value;
    };
}

std::string vectorText(Vec3 v) { return format("({0}, {1}, {2})", v.x, v.y, v.z); }

constexpr float kGunFireSeconds = 0.26f;
// The log text in tooFarFromPlayer spells this limit out, so the two must change together.
constexpr float kEnemyFireRange = 5;

}  // namespace

// ---------------------------------------------------------------- derived numbers

// The rules are built once: each holds its table on the heap, and these numbers are read for
// every projectile fired.
float RangedWeapon::bulletSpeed() const {
    static const SkillRule throwing = levelSteps({2, 5}, 0.2f), rotating = levelSteps({3, 6}, 0.2f);
    // Both skills add to one factor rather than multiplying each other: throwing at level 5 and
    // rotating at level 3 give 1 + 0.4 + 0.2 = 1.6, so a base of 4 becomes 6.4.
    float f = findSkillAndApply("throwing_gossip", 1, throwing, true);
    f = findSkillAndApply("rotating_gossip", f, rotating, true);
    return _bulletSpeed * f;
}

float RangedWeapon::shootDistance() const {
    static const SkillRule throwing = levelSteps({2, 5}, 0.2f);
    return _shootDistance * findSkillAndApply("throwing_gossip", 1, throwing, true);
}

float RangedWeapon::bulletSizeRatio() const {
    Fighter* fighter = ownerFighter();
    float r = 1 + (fighter ? skillTotal(fighter->skills, "bullet_size") : 0.f);
    // Built at each call, unlike the static rules, because it captures this weapon to read its hit
    // count. The growth is capped: a skillDamage of 0.1 after 30 hits adds 2, not 3.
    r = findSkillAndApply("increase_bullet_size_after_hit_enemy", r,
                          [this](const Skill& s, float v) { return v + std::min(s.skillDamage * successiveHitEnemyCount(), 2.f); },
                          false);
    static const SkillRule sword = levelSteps({3, 7}, 0.3f);
    r = findSkillAndApply("sword", r, sword, true);
    return _bulletSizeRatio * r;
}

int RangedWeapon::penetration() const {
    Fighter* fighter = ownerFighter();
    float p = m_penetration + (fighter ? skillTotal(fighter->skills, "penetration") : 0.f);
    static const SkillRule amulet = levelSteps({5}, 1), icepick = levelSteps({3}, 1);
    p = findSkillAndApply("amulet", p, amulet, true);
    p = findSkillAndApply("icepick_gun", p, icepick, true);
    // Cut to a whole number only after everything is added, so fractions from several skills can
    // make up a full point; a total of 1.9 still gives 1.
    return truncateTowardZero(p);
}

int RangedWeapon::instantBulletCount() const {
    Fighter* fighter = ownerFighter();
    float c = m_instantBulletCount + (fighter ? skillTotal(fighter->skills, "parallel_bullets_count") : 0.f);
    static const SkillRule amulet = levelSteps({2, 6, 8}, 1), throwing = levelSteps({4, 7}, 1),
                           rotating = levelSteps({2, 5, 8}, 1), sword = levelSteps({2, 6}, 1),
                           icepick = levelSteps({2, 4, 6, 8}, 1);
    c = findSkillAndApply("amulet", c, amulet, true);
    c = findSkillAndApply("throwing_gossip", c, throwing, true);
    c = findSkillAndApply("rotating_gossip", c, rotating, true);
    c = findSkillAndApply("sword", c, sword, true);
    c = findSkillAndApply("icepick_gun", c, icepick, true);
    // May be negative when skills lower it; CreateBullet raises such a count to zero before
    // firing.
    return truncateTowardZero(c);
}

void RangedWeapon::currentClipAmmo(int value) {
    // Stored before the event is raised, so listeners read the new count.
    _currentClipAmmo = value;
    ammoChanged.invoke();
}

void RangedWeapon::totalAmmo(int value) {
    _totalAmmo = value;
    ammoChanged.invoke();
}

// ---------------------------------------------------------------- start and attack

void RangedWeapon::onStart() {
    // The scripts are ready before the weapon's life routines start, since an orbiting weapon
    // fires its first ring from them.
    for (const std::string& text : stageModesText) stageModes.push_back(bs::stageLines(text));
    cachePosition = transform().position();
    Weapon::onStart();
}

void RangedWeapon::NormalAttack() {
    Weapon::NormalAttack();
    currentClipAmmo(currentClipAmmo() - ammoPerShot);
    if (currentClipAmmo() <= 0 && totalAmmo() > 0) {
        // Worked in 64 bits because the product of two ints may overflow. With ammoPerClip 10,
        // totalAmmo 30 and currentClip 0, k is 10 and the reserve drops to 20; with totalAmmo 5
        // and currentClip 1, k is -5 and is refused.
        int64_t k = std::min<int64_t>(ammoPerClip, int64_t{totalAmmo()} - int64_t{ammoPerClip} * currentClip);
        // A reload of nothing or less would only move rounds the wrong way.
        if (k > 0) {
            currentClipAmmo(static_cast<int>(k));
            totalAmmo(totalAmmo() - static_cast<int>(k));
        } else {
            Log::warning("weapon '{0}': a reload of {1} rounds is refused", name, k);
        }
    }
    if (currentClipAmmo() <= 0) return;
    if (ownerIsNamedEnemy() && (outOfMap() || tooFarFromPlayer())) return;
    // Firing clears the reason, so the next hold is logged even if it repeats the last one.
    heldFire_ = HeldFire::None;
    startRoutine(Swing());
    startRoutine(CreateBullet());
}

// True when the reason is new, so that the caller logs it.
bool RangedWeapon::holdsFire(HeldFire reason) {
    bool changed = heldFire_ != reason;
    heldFire_ = reason;
    return changed;
}

// Needs an owner. Without a top left marker there is no limit; y grows upward, and a point on the
// border counts as inside.
bool RangedWeapon::outOfMap() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->scene().mapBorderTopLeftPoint) return false;
    Vec3 p = owner->transform().position();
    const ArenaSceneRefs& scene = game->scene();
    Vec3 topLeft = scene.mapBorderTopLeftPoint->transform().position();
    Vec3 bottomRight = scene.mapBorderBottomRightPoint ? scene.mapBorderBottomRightPoint->transform().position()
                                                       : scene.mapBorderBottomRightPointPosition;
    if (p.x >= topLeft.x && p.x <= bottomRight.x && p.y <= topLeft.y && p.y >= bottomRight.y) return false;
    if (holdsFire(HeldFire::OutOfMap))
        Log::info("enemy cannot fire because it is out of map, position: {0}, border: {1}, {2}", vectorText(p),
                  vectorText(topLeft), vectorText(bottomRight));
    return true;
}

bool RangedWeapon::tooFarFromPlayer() {
    Player* player = RunContext::playerOf(engine());
    if (!player) return false;
    float distance = Vec3::distance(owner->transform().position(), player->transform().position());
    // At exactly the limit the enemy still fires.
    if (distance <= kEnemyFireRange) return false;
    if (holdsFire(HeldFire::TooFar))
        Log::info("enemy cannot fire because it is too far from player, distance: {0}, limit: 5f", distance);
    return true;
}

Routine RangedWeapon::showGunFire() {
    if (!gunfire) co_return;
    // The local reference keeps hold of the object that was switched on, even if gunfire is
    // changed during the wait, and is tested again because that object may be gone by then.
    Ref<GameObject> flash = gunfire;
    flash->setActive(true);
    co_await wait(kGunFireSeconds);
    if (flash) flash->setActive(false);
}

// Both parameters are taken by value, since the routine outlives the call and placeGun passes a
// temporary reference.
Routine RangedWeapon::destroyObjectAfterDelay(Ref<GameObject> obj, float delay) {
    co_await wait(delay);
    if (obj) engine().destroy(*obj);
}

}  // namespace minicade

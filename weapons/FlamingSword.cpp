/*
 * Takes a projectile from launch to removal. launchedBy stores who fired it; reset copies the
 * weapon's numbers, aims through updateSpeed, applies the start offsets and enters the projectile
 * in ProjectileMotion, which drives its steps and checks. Hits are filtered by needCollide and
 * canDamage and dealt by damage. Age, the screen edge, spent penetration and the return to the
 * player all lead to startDestroy; destroyBullet then hides the projectile, waits, and has it
 * pooled or destroyed. Because pooled objects fly again, flight_ ties a waiting removal to its own
 * flight.
 */
#include "weapons/FlamingSword.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "core/ArmedEnemy.h"
#include "core/GameManager.h"
#include "services/NameMatch.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "services/Util.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/DamageEffect.h"
#include "weapons/ProjectileMotion.h"
#include "weapons/ProjectilePools.h"
#include "weapons/RangedWeapon.h"

namespace minicade {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.f;
constexpr float kRemovalSeconds = 0.5f;
constexpr float kReturnReach = 0.05f;

bool contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }
bool lowerContains(const std::string& text, std::string_view word) { return containsIgnoringCase(text, word); }

// Weapons whose projectiles fly through scenery.
bool passesScenery(const std::string& weaponName) {
    return lowerContains(weaponName, "rotating") || lowerContains(weaponName, "throwing") ||
           lowerContains(weaponName, "sword");
}

GameObject* lightChild(const GameObject& projectile) {
    Transform* light = projectile.transform().find("Light");
    return light ? &light->gameObject() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

void FlamingSword::onCreate() {
    // What the template made, for pooled reuse.
    template_ = {transform().localScale(), inverseSpeedDirection, useFixedTarget, targetPosition, speedRatio()};
    silenceContacts();
    // Its first routine is its first removal, in the middle of play.
    reserveRoutines();
}

// The contact check finds what the projectile hits; trigger contacts of a crowd of projectiles
// would be pairs with every enemy they cross that nothing listens to.
void FlamingSword::silenceContacts() {
    for (const auto& c : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !c->destroyPending())
            collider->reportsContacts(false);
}

void FlamingSword::onStart() {
    silenceContacts();  // a collider added after this component
    // A pooled projectile that the weapon reset before its first start is already flying.
    if (hasReset_) return;
    reset(false);
    Colliderable::reset();
}

// Has to run before reset: reset takes originalSize from the scale, and updateSpeed reads
// useFixedTarget, targetPosition and inverseSpeedDirection. It also undoes the hiding done by
// destroyBullet. Values that template_ does not hold, such as speed or penetration, keep their
// last setting.
void FlamingSword::restoreTemplateState() {
    transform().localScale(template_.scale);
    inverseSpeedDirection = template_.inverseSpeedDirection;
    useFixedTarget = template_.useFixedTarget;
    targetPosition = template_.targetPosition;
    speedRatio(template_.speedRatio);
    setDirection(0, 0);
    isHitEnemy = false;
    if (auto* sprite = gameObject().component<SpriteRenderer>()) sprite->enabled(true);
    if (auto* anim = gameObject().component<Animator>()) anim->enabled(true);
    if (GameObject* light = lightChild(gameObject())) light->setActive(true);
    if (auto* collider = gameObject().component<Collider>()) collider->enabled(true);
}

void FlamingSword::reset(bool callParent) {
    hasReset_ = true;
    ++flight_;
    removing_ = false;
    removed_ = false;
    // Comes before the mirroring and the aiming, which both choose by cacheWeaponName.
    cacheWeaponNumbers();
    setDirection(0, 0);
    originalSize = transform().localScale();
    nowTime = time().time();
    prevPos = transform().position();
    Vec3 p = prevPos;
    float j = engine().random().range(-startPositionJitter, startPositionJitter);
    if (cacheWeaponName != "sword") mirrorByOwner();
    updateSpeed();
    // The direction must be set by now, as it gives the axes: forward is (dx, dy), left of it
    // (-dy, dx). Flying straight up, (0, 1), with forwardOffset 2 and orthogonalOffset 1, the
    // start moves by (-1, 2). Without a direction both offsets come to nothing and just the jitter
    // remains.
    float dx = _x_speed(), dy = _y_speed();
    transform().position({p.x + dx * forwardOffset - dy * orthogonalOffset,
                          p.y + j + dy * forwardOffset + dx * orthogonalOffset, p.z});
    // Only the projectiles of a returning weapon turn home: the others would look at their age
    // every frame.
    startMotion(returns());
    if (gameObject().activeInHierarchy())
        engine().system<ProjectileMotion>().scheduleLifeChecks(
            *this, owner && lowerContains(owner->name(), "player") ? 0.1f : 1.f);
    if (callParent) Colliderable::reset();
}

void FlamingSword::cacheWeaponNumbers() {
    Weapon* w = firingWeapon();
    if (!w) return;
    cacheWeaponName = w->name;
    cacheWeaponDamage = w->damagePoint();
    cacheWeaponPushForce = w->pushForceOfLevel();
    cacheWeaponFreezeTime = w->freezeTime;
    cacheWeaponDamageElementType = w->damageElementType;
}

void FlamingSword::mirrorByOwner() {
    if (!owner) return;
    float ownerX = owner->transform().localScale().x;
    if (ownerX > 0) transform().localScale(originalSize);
    else if (ownerX < 0) transform().localScale({-originalSize.x, originalSize.y, originalSize.z});
}

Weapon* FlamingSword::firingWeapon() const { return weapon ? weapon->component<Weapon>() : nullptr; }
RangedWeapon* FlamingSword::firingRangedWeapon() const {
    return weapon ? weapon->component<RangedWeapon>() : nullptr;
}

bool FlamingSword::ownerIsPlayer() const { return owner && owner->name() == "Player"; }
bool FlamingSword::ownerIsEnemy() const { return owner && lowerContains(owner->name(), "enemy"); }

bool FlamingSword::returns() const {
    RangedWeapon* ranged = firingRangedWeapon();
    return ranged && ranged->canReturn;
}

// ---------------------------------------------------------------- aiming

void FlamingSword::turnSprite(float degrees) { transform().localRotation(transform().localRotation() + degrees); }

// Finds one angle, turns the sprite by it and makes it a unit direction, which may then be
// reversed for the owner's facing and for inverseSpeedDirection. turnSprite adds to the present
// rotation, so a second call in one flight turns the sprite further.
void FlamingSword::updateSpeed() {
    GameManager* game = RunContext::gameOf(engine());
    bool stg = game && game->opMode == GameManager::OpMode::STG;
    float ownerX = owner ? owner->transform().localScale().x : 1;
    Weapon* w = firingWeapon();
    float weaponAngle = weapon ? weapon->transform().rotation() : 0;
    bool normalPlayerShot = ownerIsPlayer() && !stg;
    bool autoTargets = w && w->autoTarget;
    float x = _x_speed(), y = _y_speed();
    auto aimAt = [&](float a) {
        x = std::cos(a * kRadiansPerDegree);
        y = std::sin(a * kRadiansPerDegree);
    };

    // Tested before autoTarget: outside STG mode the player's shots follow the weapon's rotation
    // even when the weapon targets by itself.
    if (normalPlayerShot) {
        float a = weaponAngle + rotationOffset;
        turnSprite(cacheWeaponName == "sword" && ownerX < 0 ? -a : a);
        aimAt(a);
    } else if (autoTargets) {
        Player* player = RunContext::playerOf(engine());
        Vec3 here = transform().position();
        Vec3 target = useFixedTarget ? targetPosition : (player ? player->transform().position() : here);
        // A target on the projectile itself gives no direction: the previous one stays.
        if (!(target == here)) {
            float a = Util::AngleBetweenTwoPoints(target, here) + rotationOffset;
            // Outside the "sword" case mirrorByOwner has flipped the picture of an owner with
            // negative x scale, and the half turn points it along the flight again: for a target
            // straight to the left a is 180 and the sprite turns by 360.
            turnSprite(ownerX < 0 ? a + 180 : a);
            aimAt(a);
        }
    } else {
        float a = weaponAngle + rotationOffset;
        turnSprite(a);
        aimAt(a);
    }

    ArmedEnemy* enemy = owner ? owner->component<ArmedEnemy>() : nullptr;
    // An angle taken from the weapon's rotation is reversed below for a mirrored owner: angle 0
    // gives (1, 0) and becomes (-1, 0). An angle measured to a target already points the right way
    // and stays. With inverseSpeedDirection set too, the two reversals cancel.
    bool facesByScale = normalPlayerShot || (ownerIsEnemy() && enemy && !autoTargets && !enemy->enableAttackTargetPosition());
    if (ownerX < 0 && facesByScale) x = -x, y = -y;
    if (inverseSpeedDirection) x = -x, y = -y;
    setDirection(x, y);
}

void FlamingSword::setDirection(float x, float y) {
    kinematics_.directionX = x;
    kinematics_.directionY = y;
    kinematicsChanged();
}

void FlamingSword::kinematicsChanged() {
    if (motionSlot_ == SIZE_MAX) return;
    if (auto* motion = engine().findSystem<ProjectileMotion>()) motion->refresh(*this);
}

// ---------------------------------------------------------------- movement

void FlamingSword::startMotion(bool returns) {
    if (!gameObject().activeInHierarchy()) return;
    transform().translate(kinematics_.stepDelta());
    engine().system<ProjectileMotion>().schedule(*this, returns);
}

void FlamingSword::startChecks() {
    if (!gameObject().activeInHierarchy()) return;
    checkCollideOnce();
    // The first contacts may have switched it off.
    if (!gameObject().activeInHierarchy()) return;
    engine().system<ProjectileMotion>().scheduleChecks(*this);
}

void FlamingSword::stopMotion() {
    if (auto* motion = engine().findSystem<ProjectileMotion>()) motion->remove(*this);
}

void FlamingSword::onDeactivate() { stopMotion(); }

void FlamingSword::onDestroy() {
    stopMotion();
    Colliderable::onDestroy();
}

// With shootDistance 20 and speed 10 a flight lasts 2 s. speedRatio does not enter, so a ratio of
// 0.5 covers about half the distance in that time. At speed 0 or below lifeTime stays as set.
float FlamingSword::flightSeconds() {
    if (speed() > 0) lifeTime = shootDistance / speed();
    return lifeTime;
}

// Does nothing in the first half of the life: with 2 s, it starts after 1 s. From then on the
// direction is set anew at each call, replacing what acceleration made of it. Depth is left out of
// both direction and distance.
void FlamingSword::steerHome() {
    Player* player = RunContext::playerOf(engine());
    if (!player || time().time() - nowTime <= flightSeconds() * 0.5 || !returns()) return;
    Vec3 toPlayer = player->transform().position() - transform().position();
    toPlayer.z = 0;
    Vec3 direction = toPlayer.normalized();
    setDirection(direction.x, direction.y);
    // Within one movement step it would only step over the player and back again.
    float step = std::abs(speedRatio() * speed() * updateBulletInterval());
    // At ratio 1, speed 10 and a step every 0.02 s the step is 0.2, so a projectile 0.15 away is
    // home. kReturnReach takes over when steps are shorter than 0.05.
    if (toPlayer.length() <= std::max(kReturnReach, step)) startDestroy();
}

Routine FlamingSword::returnHome() {
    for (;; co_await nextFrame()) steerHome();
}

// ---------------------------------------------------------------- removal

void FlamingSword::checkDestroyBullet() {
    // Without its weapon returns() is false, so a returning projectile whose weapon is gone ages
    // out like the others. Age and screen edge may both ask for removal in one call; removing_
    // lets one through.
    if (time().time() - nowTime > flightSeconds() && !returns()) startDestroy();
    RangedWeapon* ranged = firingRangedWeapon();
    float threshold = ranged ? ranged->outOfScreenDestroyThreshold : 1.f;
    if (Util::isOutOfScreen(transform().position(), threshold)) startDestroy();
}

void FlamingSword::startDestroy() {
    if (removing_ || !gameObject().activeInHierarchy()) return;
    startRoutine(destroyBullet());
}

Routine FlamingSword::destroyBullet() {
    // Several removal starts may come in one flight (age, screen edge, a hit, the return, the
    // script); the first does the work and the others end here.
    if (removing_) co_return;
    removing_ = true;
    uint64_t flight = flight_;
    Weapon* w = firingWeapon();
    // damage raises the weapon's streak with each hit; a flight that ends without hitting an enemy
    // sets it back to 0.
    if (!isHitEnemy && w) w->successiveHitEnemyCount(0);
    if (auto* sprite = gameObject().component<SpriteRenderer>()) sprite->enabled(false);
    if (auto* anim = gameObject().component<Animator>()) anim->enabled(false);
    // Hidden rather than destroyed, so that a pooled projectile gets its glow back on reuse.
    if (GameObject* light = lightChild(gameObject())) light->setActive(false);
    if (auto* collider = gameObject().component<Collider>()) collider->enabled(false);
    co_await wait(kRemovalSeconds);
    // The object may have been reset during the wait. If removal began in flight 3 and flight_ is
    // now 4, ending here keeps the new flight alive.
    if (flight != flight_ || removed_) co_return;
    removed_ = true;
    if (gunHit) engine().destroy(*gunHit);
    finishRemoval();
}

// Tries three ends in order: the enemy pool for objects that came from it, the player's pools if
// they accept the object, and destruction. forgetTargets comes before the enemy pool takes the
// object, which may be handed out from then on.
void FlamingSword::finishRemoval() {
    GameManager* game = RunContext::gameOf(engine());
    ProjectilePools* playerPools = engine().findSystem<ProjectilePools>();
    if (isPoolObject && game) {
        // Its next flight starts with fresh records anyway; given back now, the records' storage
        // serves the projectiles in flight instead of waiting in the pool with this one.
        forgetTargets();
        game->releaseBulletToPool(gameObject());
    } else if (playerPools && playerPools->release(gameObject())) {
        // Kept for reuse, but gone as a destroyed one would be: its weapon no longer lists it.
        forgetTargets();
        if (RangedWeapon* ranged = firingRangedWeapon()) ranged->forgetProjectile(gameObject());
    } else {
        engine().destroy(gameObject());
    }
}

Routine FlamingSword::showGunHit(Ref<GameObject> hitObj) {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->scene().gunHit) co_return;
    // A negative x scale shows the projectile turned round, so the flash gets a half turn to
    // match.
    float rotation = transform().rotation() + (transform().localScale().x < 0 ? 180.f : 0.f);
    Vec3 here = transform().position();
    Vec3 at = hitObj ? (hitObj->transform().position() + here) * 0.5f : here;
    GameObject& flash = engine().instantiate(game->scene().gunHit, at, rotation);
    gunHit = Ref<GameObject>(flash);
    // A delayed destroy rather than a wait here, so the flash goes even if this projectile does first.
    engine().destroy(flash, 0.1f);
    co_return;
}

// ---------------------------------------------------------------- collisions

bool FlamingSword::needCollide(Collider& coll) {
    const GameObject& target = coll.gameObject();
    if (target.name() == "NPC") return false;
    if (owner && target.name() == owner->name()) return false;
    if (owner && target.compareTag("Fighter") && ownerIsEnemy() && lowerContains(target.name(), "enemy")) return false;
    if (target.compareTag("Bullet")) {
        Log::debug("Bullet collide with bullet");
        return false;
    }
    if (target.layer() == layerFromName("Weapon")) {
        Log::debug("Bullet collide with weapon");
        return false;
    }
    return true;
}

// Contacts are added up over all targets, so penetration is a budget for the whole flight. The sum
// is taken in a wider type and capped, so large counts cannot wrap to a negative number that would
// pass canDamage.
int FlamingSword::contactsUsed() const {
    long long sum = 0;
    for (const auto& [id, times] : collideTimes) sum += times;
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

bool FlamingSword::canDamage(Collider& coll) {
    const GameObject& target = coll.gameObject();
    bool scenery = contains(target.name(), "ForestCollision");
    if (!target.compareTag("Fighter") && !scenery) return false;
    if (target.name() == "Player" && ownerIsPlayer()) return false;
    if (owner && ownerIsEnemy() && lowerContains(target.name(), "enemy")) return false;
    // With penetration 2 a sum of 2 is still allowed, and damage then starts the removal; 3 is
    // refused.
    return penetration >= contactsUsed();
}

void FlamingSword::damage(Collider& coll) {
    GameObject& target = coll.gameObject();
    Weapon* w = firingWeapon();
    Damag dmg;
    if (w) {
        dmg = Damag(*w);
    } else {
        dmg.damageAmount = cacheWeaponDamage;
        dmg.pushForce = cacheWeaponPushForce;
        dmg.freezeTime = cacheWeaponFreezeTime;
        dmg.elementType = cacheWeaponDamageElementType;
    }
    dmg.origin = prevPos;
    bool scenery = contains(target.name(), "ForestCollision");
    if (!scenery) startRoutine(showGunHit(Ref<GameObject>(target)));
    // A failing receiver is logged and no more, so the streak, the removal and the effects below
    // still run.
    try {
        target.send("ReceiveDamage", dmg, Require::No);
    } catch (const std::exception& e) {
        Log::error("send ReceiveDamage: {0}", e.what());
    }
    // Looked up again because receiving the damage may have removed the weapon.
    if ((w = firingWeapon())) w->successiveHitEnemyCount(w->successiveHitEnemyCount() + 1);
    if (lowerContains(target.name(), "enemy")) isHitEnemy = true;
    // Penetration 1 with a sum of 1 ends the flight, penetration 3 with the same sum does not.
    // Scenery ends it at once unless passesScenery accepts the weapon's name.
    if (contactsUsed() > penetration - 1 || (scenery && !passesScenery(cacheWeaponName))) startDestroy();
    // Effects run even when removal has begun, since the object stays for kRemovalSeconds; an
    // effect that lasts longer must not depend on it.
    for (main::DamageEffect* effect : gameObject().componentsOfType<main::DamageEffect>()) effect->trigger(coll);
}

// Only stores the values. reset reads the owner, weapon and startPositionJitter, so the launch has
// to come before it.
void FlamingSword::launchedBy(Ref<GameObject> by, Ref<GameObject> firedFrom, float startJitter, float moveJitter) {
    owner = by;
    weapon = firedFrom;
    startPositionJitter = startJitter;
    moveJitterScale = moveJitter;
}

}  // namespace minicade

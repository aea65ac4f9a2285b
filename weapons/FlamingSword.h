#pragma once
// The one projectile class of the arena: every bullet, orb, rune, sword wave and enemy shot. The
// firing weapon fills in its motion values, owner and weapon; the projectile then aims once, moves
// in fixed steps with optional acceleration, may fly back to the player, hurts what its contact
// check finds up to its penetration, shows a hit flash, and removes itself: back into the enemy
// bullet pool, or destroyed. Its colliders take no part in trigger contacts: the contact check's
// queries find its hits.
#include <string>

#include "core/Colliderable.h"
#include "core/Damag.h"
#include "core/RageProjectile.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "weapons/ProjectileKinematics.h"

namespace minicade {

class GameObject;
class Weapon;
class RangedWeapon;

class FlamingSword : public Colliderable, public RageProjectile {
public:
    void launchedBy(Ref<GameObject> owner, Ref<GameObject> weapon, float startPositionJitter,
                    float moveJitterScale) override;
    // Local scale taken at reset; the base of the mirroring by the owner's scale.
    Vec3 originalSize{1, 1, 1};
    // Game time of the last reset (birth).
    double nowTime = 0;
    // Came from the enemy bullet pool.
    bool isPoolObject = false;
    // Seconds of flight; shootDistance / speed while speed > 0 (see flightSeconds()).
    float lifeTime = 0.5f;
    float shootDistance = 20;
    // How many contacts the projectile may use.
    int penetration = 1;
    // Half-range of a random vertical start offset.
    float startPositionJitter = 0;
    float localYOffset = 0;
    // Start offsets along and across (to the left of) the flight direction.
    float forwardOffset = 0;
    float orthogonalOffset = 0;
    // Degrees added to the aim angle.
    float rotationOffset = 0;
    float moveJitterScale = 0;
    bool inverseSpeedDirection = false;
    // The hit flash shown now.
    Ref<GameObject> gunHit;
    bool isHitEnemy = false;
    // Aim at targetPosition instead of the player.
    bool useFixedTarget = false;
    Vec3 targetPosition{};
    Ref<GameObject> owner;
    // The firing weapon's object.
    Ref<GameObject> weapon;
    // A recent earlier position (refreshed every fourth step): the origin of damage records.
    Vec3 prevPos{};
    // The weapon's numbers at reset, for hits after the weapon is gone.
    std::string cacheWeaponName;
    int cacheWeaponDamage = 0;
    float cacheWeaponPushForce = 0;
    float cacheWeaponFreezeTime = 0;
    Damag::ElementType cacheWeaponDamageElementType = Damag::ElementType::None;

    // The motion values (ProjectileKinematics). A change reaches a projectile in flight at its
    // next movement step.
    const ProjectileKinematics& kinematics() const { return kinematics_; }
    // Direction components: a unit vector after aiming, then changed by acceleration.
    float _x_speed() const { return kinematics_.directionX; }
    void _x_speed(float v) { changeKinematics(kinematics_.directionX, v); }
    float _y_speed() const { return kinematics_.directionY; }
    void _y_speed(float v) { changeKinematics(kinematics_.directionY, v); }
    float x_acc_speed() const { return kinematics_.accelerationX; }
    void x_acc_speed(float v) { changeKinematics(kinematics_.accelerationX, v); }
    float y_acc_speed() const { return kinematics_.accelerationY; }
    void y_acc_speed(float v) { changeKinematics(kinematics_.accelerationY, v); }
    float x_max_speed() const { return kinematics_.maxX; }
    void x_max_speed(float v) { changeKinematics(kinematics_.maxX, v); }
    float y_max_speed() const { return kinematics_.maxY; }
    void y_max_speed(float v) { changeKinematics(kinematics_.maxY, v); }
    // World units per second of a unit direction.
    float speed() const { return kinematics_.speed; }
    void speed(float v) { changeKinematics(kinematics_.speed, v); }
    // Multiplier of every movement step.
    float speedRatio() const { return kinematics_.speedRatio; }
    void speedRatio(float v) { changeKinematics(kinematics_.speedRatio, v); }
    // Seconds between movement steps.
    float updateBulletInterval() const { return kinematics_.stepInterval; }
    void updateBulletInterval(float v) { changeKinematics(kinematics_.stepInterval, v); }
    // Velocity components: the direction times speed. Writing sets the direction component.
    float x_speed() const { return kinematics_.directionX * kinematics_.speed; }
    void x_speed(float v) { _x_speed(v); }
    float y_speed() const { return kinematics_.directionY * kinematics_.speed; }
    void y_speed(float v) { _y_speed(v); }

    // (Re)initialises from the weapon, aims, offsets and starts the routines; with callParent the
    // contact state restarts too.
    void reset(bool callParent);
    // Aims: turns the sprite and sets the direction components.
    void updateSpeed();
    // Starts the movement: the first step now, then one every updateBulletInterval seconds
    // (ProjectileMotion takes them). A projectile that `returns` also turns home every frame
    // from the middle of its life, before its step of the frame (steerHome).
    virtual void startMotion(bool returns);
    // The life-time and off-screen check: removal starts once the flight is older than its life
    // time (unless it returns) or beyond the screen's edge by the weapon's threshold. The movement
    // pass runs it every 0.1 s for the player's projectiles and every second for others.
    void checkDestroyBullet();
    // A returning projectile's turn of a frame: from the middle of its life it turns to the
    // player, and it ends on reaching the player.
    void steerHome();
    // steerHome() every frame, for projectiles that move themselves.
    Routine returnHome();
    // The life time now: lifeTime, refreshed from shootDistance / speed while speed > 0.
    float flightSeconds();
    // Hides the projectile, then pools or destroys it; safe to start several times.
    Routine destroyBullet();
    // Starts destroyBullet on this projectile.
    void startDestroy();
    // The hit flash for 0.1 s between the projectile and `hitObj`.
    Routine showGunHit(Ref<GameObject> hitObj);

    // A pooled projectile taken again: scale, direction flags, hit flag, sprite, animator, glow and
    // collider as its template made them, so nothing of its previous flight carries over.
    void restoreTemplateState();

    bool needCollide(Collider& coll) override;
    bool canDamage(Collider& coll) override;
    void damage(Collider& coll) override;

    // The firing weapon, if it still exists.
    Weapon* firingWeapon() const;
    // The firing weapon as a ranged weapon, if it is one.
    RangedWeapon* firingRangedWeapon() const;

protected:
    void onCreate() override;
    void onStart() override;
    // The checks run in the movement pass too, after the projectile's step of the frame. The pass
    // keeps the collider's reach, the filter and checkCollideInterval as they are when the checks
    // start (ProjectileMotion::scheduleChecks).
    void startChecks() override;
    // Off the movement list: a projectile moves while its object is active, as a routine would.
    void onDeactivate() override;
    void onDestroy() override;

private:
    struct TemplateState {
        Vec3 scale{1, 1, 1};
        bool inverseSpeedDirection = false;
        bool useFixedTarget = false;
        Vec3 targetPosition{};
        float speedRatio = 1;
    };

    void silenceContacts();
    void cacheWeaponNumbers();
    void mirrorByOwner();
    void turnSprite(float degrees);
    bool ownerIsPlayer() const;
    bool ownerIsEnemy() const;
    bool returns() const;
    int contactsUsed() const;
    void finishRemoval();
    void checkStep() { checkCollideOnce(); }
    void setDirection(float x, float y);
    void changeKinematics(float& value, float v) {
        value = v;
        kinematicsChanged();
    }
    // Hands the values to the movement list where the projectile flies.
    void kinematicsChanged();
    void stopMotion();

    TemplateState template_;
    bool hasReset_ = false;
    // Counts lives (resets), so a removal begun in one flight never ends a later one, and one
    // flight is removed once however many removals finish.
    uint64_t flight_ = 0;
    bool removing_ = false;
    bool removed_ = false;
    ProjectileKinematics kinematics_;
    friend class ProjectileMotion;
    size_t motionSlot_ = SIZE_MAX;  // place on the movement list
};

}  // namespace minicade

#pragma once
// A fighter that moves. One motor step (UpdateMotor) turns an input direction into this step's
// velocity: frozen for a while after hits, turned by a rotation, facing its motion, plus the
// decaying push-back of the last hit. A mover with a PhysicsBody hands that velocity to the body;
// any other is moved by its transform, vertical part first, each part refused by box casts
// against the "Blocking" layer.
//
// Abstract: the player and the enemies derive from it.
#include <optional>

#include "core/EnemyGroupShape.h"
#include "core/Fighter.h"
#include "platform/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/Ref.h"

namespace minicade {

class BoxCollider;

class Mover : public Fighter {
public:
    // Size and place of the blocking casts; the own box collider.
    Ref<minicade::BoxCollider> BoxCollider;
    // Velocity of the last motor step, units per second.
    Vec3 moveDelta{};
    // Result of the last blocking cast.
    std::optional<RaycastHit> hit;
    // False: no own motion (push-back still applies).
    bool enableBehave = true;
    // Recent hits freeze the own motion for their freezeTime.
    bool enableFreeze = true;
    // Base speed; speedMultiple() derives the effective one.
    float _speedMultiple = 0.75f;
    bool changeFacingDirectionToMoveDirection = false;
    Vec2 lastTryMoveDirection{};
    // Enemies turn to moveAngle.
    bool faceToMoveAngle = false;
    // Degrees of the last motion (push-back left out).
    float moveAngle = 0;
    EnemyGroupShape movingShape = EnemyGroupShape::Line;
    // The base speed when the mover started; resetSpeed and setSpeedByRatio work from it.
    float originalSpeedMultiple = 0.75f;
    // Charging enemy: speed effects leave it alone.
    bool striking = false;
    float ySpeed = 1, xSpeed = 1;
    // Local scale when the mover started; facing left mirrors its x.
    Vec3 originalSize{1, 1, 1};

    // (1 + "move_speed_percent" total) x base.
    float speedMultiple() const;
    void speedMultiple(float base) { _speedMultiple = base; }
    void resetSpeed() { _speedMultiple = originalSpeedMultiple; }
    void setSpeedByRatio(float ratio) { _speedMultiple = originalSpeedMultiple * ratio; }

    using Fighter::reset;
    // With callParent the fighter's reset first; then the box collider, originalSize and
    // originalSpeedMultiple.
    void reset(bool callParent);

    virtual bool IsChangeFacingDirectionToMoveDirection() { return changeFacingDirectionToMoveDirection; }
    // One motor step; `attack_freeze` is accepted for callers' sake and not used.
    virtual void UpdateMotor(Vec3 input, float SPMultiple, float rotateAngle, float attack_freeze);

protected:
    Mover() = default;

    // The fighter's start, then reset(false).
    void onStart() override;

private:
    // Whether a hit in the freeze window still holds; prunes the expired ones.
    bool frozenByRecentHits();
    void ownMotion(Vec3 input, float SPMultiple, float rotateAngle);
    void faceMotion();
    void applyPushBack();
    void apply();
    // The own box collider in the world, as the blocking casts sweep it; no cast without one.
    struct CastBox {
        bool cast = false;
        // Nothing "Blocking" comes near either step: the casts would find nothing.
        bool clear = false;
        Vec2 size{}, offset{};
    };
    CastBox castBox() const;
    bool blockersNear(const CastBox& box, Vec2 at, float dx, float dy);
    // Moves `at` (the mover's position) `amount` along the unit `axis` unless a cast of the box
    // over that distance meets "Blocking" geometry of another object; false when blocked. A mover
    // with a parent is moved at once; one without is left for the caller to move.
    bool moveUnlessBlocked(const CastBox& box, Vec3& at, Vec2 axis, float amount);
};

}  // namespace minicade

#pragma once
// A body that the physics step moves: the colliders of its own object move with it, and it writes
// its position (and, without fixed rotation, its rotation) back to the object's transform after
// every step. A dynamic body is blocked by solid colliders and pushes other dynamic bodies; a
// kinematic one moves by its velocity through everything. Gravity is off and rotation fixed unless
// switched on. Moving the transform directly teleports the body.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/physics/WorldBookkeeping.h"

namespace minicade {

class PhysicsWorldCore;
class Collider;

enum class BodyType { Dynamic, Kinematic };

class PhysicsBody : public Component {
public:
    Vec2 velocity() const;
    void velocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void angularVelocity(float degreesPerSecond);

    BodyType bodyType() const { return type_; }
    void bodyType(BodyType t);
    float gravityScale() const { return gravityScale_; }
    void gravityScale(float g);
    bool fixedRotation() const { return fixedRotation_; }
    void fixedRotation(bool fixed);
    float linearDrag() const { return linearDrag_; }
    void linearDrag(float drag);
    float mass() const;

    // The body's position in the world as the physics world has it.
    Vec2 position() const;
    bool inWorld() const { return body_ != nullptr; }

protected:
    void onActivate() final;
    void onDeactivate() final;

private:
    friend class PhysicsWorldCore;

    struct Pose {
        Vec2 position{};
        float rotation = 0;
        bool operator==(const Pose&) const = default;
    };
    void applySettings();

    PhysicsWorldCore* world_ = nullptr;
    SolverBody* body_ = nullptr;
    Pose written_;  // the transform's pose when the body last matched it
    size_t worldIndex_ = SIZE_MAX;
    std::vector<Collider*> attached_;

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    float gravityScale_ = 0;
    bool fixedRotation_ = true;
    float linearDrag_ = 0;
};

}  // namespace minicade

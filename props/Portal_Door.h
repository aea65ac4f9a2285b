#pragma once
// A door that carries the player to its exit box, set down 0.2 in front of the exit in the
// direction the exit faces (unrotated: above it).
#include "core/Colliderable.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class Portal_Door : public Colliderable {
public:
    static constexpr float kExitShift = 0.2f;

    Ref<GameObject> boxOUT;

    void OnCollide(Collider& coll) override;

    // The shift for an exit turned by `degrees`: only the four right angles have one.
    static Vec3 exitShift(float degrees);
};

}  // namespace minicade

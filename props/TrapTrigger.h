#pragma once
// A zone that wakes a trap: the player walking in makes the trap's enemy start chasing and shakes
// the camera.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class TrapTrigger : public Component {
public:
    Ref<GameObject> trap;

    void onContactEnter(Collider& other) override;
};

}  // namespace minicade

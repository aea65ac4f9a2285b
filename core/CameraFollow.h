#pragma once
// A dead-zone camera: the target may wander inside a box of +-boundX by +-boundY around the view's
// centre; beyond it the main camera closes a fifth of the excess at every physics step.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class CameraFollow : public Component {
public:
    // The followed object: the one named "Player" at start, unless one was set before.
    Ref<GameObject> lookAt;
    float boundX = 0.3f;
    float boundY = 0.15f;
    // The last correction and the last place the camera was put.
    Vec3 delts;
    Vec3 destination;

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    Transform& cameraTransform() const;
};

}  // namespace minicade

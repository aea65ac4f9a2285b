/*
 * Measures at each physics step how far the target lies outside the dead zone and moves the camera
 * by part of that, so the view settles with the target at the zone's edge, not at its centre.
 */
#include "core/CameraFollow.h"

#include "platform/Engine.h"
#include "platform/camera/Camera.h"

namespace minicade {

namespace {

constexpr float kCatchUp = 0.2f;
constexpr float kCameraDepth = -1.f;

// How far `offset` reaches beyond the dead zone's half-size `bound`, signed; 0 inside it.
float excess(float offset, float bound) {
    if (offset > bound) return offset - bound;
    if (offset < -bound) return offset + bound;
    return 0;
}

}  // namespace

void CameraFollow::onStart() {
    if (!lookAt) lookAt = engine().find("Player");
}

Transform& CameraFollow::cameraTransform() const {
    // Without a main camera, this component's own object is moved instead.
    Camera* camera = Camera::main(engine());
    return camera ? camera->transform() : transform();
}

void CameraFollow::onPhysicsStep() {
    GameObject* target = lookAt.get();
    if (!target) return;
    Transform& camera = cameraTransform();
    Vec3 from = camera.position();
    Vec3 to = target->transform().position();
    delts = Vec3{excess(to.x - from.x, boundX), excess(to.y - from.y, boundY), 0};
    // With boundX 0.3 and the target 1.3 to the right, the excess is 1.0 and the camera moves 0.2;
    // the next step starts from 0.8.
    destination = Vec3{from.x + kCatchUp * delts.x, from.y + kCatchUp * delts.y, kCameraDepth};
    camera.position(destination);
}

}  // namespace minicade

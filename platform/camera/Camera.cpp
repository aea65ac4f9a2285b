/*
 * Converts points between world, viewport and screen space for a camera that may be turned, and
 * reports its enabling and disabling to the rig that answers which camera is main. World and
 * screen conversions chain through viewport space, so the view's size and rotation are applied in
 * one pair of functions. The screen size is asked for at each call, never stored here.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/CameraRig.h"
#include "platform/input/Input.h"

namespace minicade {

void Camera::orthographicSize(float halfHeight) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(halfHeight > 0) || !std::isfinite(halfHeight)) {
        Log::warning("camera '{0}': orthographic size {1} ignored", name(), halfHeight);
        return;
    }
    orthographicSize_ = halfHeight;
}

Vec2 Camera::screenSize() const { return engine().system<Input>().screenSize(); }

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x / s.y;
}

Vec2 Camera::halfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 eye = transform().position();
    // Turning by the negative rotation brings the offset into the camera's own axes. With size 5,
    // a point 5 units up those axes gives 5 / 10 + 0.5 = 1, the top edge.
    Vec2 local = rotate(world.xy() - eye.xy(), -transform().rotation());
    Vec2 half = halfExtents();
    return {local.x / (2 * half.x) + 0.5f, local.y / (2 * half.y) + 0.5f, world.z - eye.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    Vec3 eye = transform().position();
    Vec2 half = halfExtents();
    Vec2 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y};
    // Undoes worldToViewportPoint in reverse order: rotate about the camera first, then add its
    // position.
    Vec2 world = eye.xy() + rotate(local, transform().rotation());
    return {world.x, world.y, eye.z + viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    Vec2 s = screenSize();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    Vec2 s = screenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Camera::Corners Camera::screenCornersWorld() const {
    return {viewportToWorldPoint({0, 0, 0}).xy(), viewportToWorldPoint({1, 1, 0}).xy()};
}

void Camera::onActivate() { engine().system<CameraRig>().cameraEnabled(*this); }

void Camera::onDeactivate() {
    if (auto* rig = engine().findSystem<CameraRig>()) rig->cameraDisabled(*this);
}

Camera* Camera::main() { return Engine::exists() ? main(Engine::current()) : nullptr; }

Camera& Camera::createMain(Engine& engine, Vec3 position, float halfHeight, Color background) {
    GameObject& o = engine.createObject("Main Camera");
    o.tag("MainCamera");
    o.transform().position(position);
    auto& camera = o.addComponent<Camera>();
    // Goes through the checked setter, so a zero or negative height leaves the default of 5.
    camera.orthographicSize(halfHeight);
    camera.backgroundColor(background);
    return camera;
}

Camera* Camera::main(Engine& engine) {
    auto* rig = engine.findSystem<CameraRig>();
    return rig ? rig->mainCamera() : nullptr;
}

}  // namespace minicade

/*
 * Describes one candidate view and lists it with the camera rig while active. The rig compares
 * priority and raised order to choose the live view, then reads lookAt and the size to place the
 * main camera.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/CameraRig.h"

namespace minicade {

void VirtualCamera::priority(int p) {
    // Compared before the old value is overwritten: 10 to 12 takes a new order, while 12 to 10 or
    // 12 to 12 keeps the old one.
    bool raised = p > priority_;
    priority_ = p;
    if (raised) markRaised();
}

void VirtualCamera::orthographicSize(float halfHeight) {
    if (!(halfHeight > 0) || !std::isfinite(halfHeight)) {
        Log::warning("virtual camera '{0}': orthographic size {1} ignored", name(), halfHeight);
        return;
    }
    orthographicSize_ = halfHeight;
}

Vec2 VirtualCamera::lookAt() const {
    if (GameObject* target = follow_.get()) return target->transform().position().xy();
    return transform().position().xy();
}

bool VirtualCamera::isLive() const {
    auto* rig = engine().findSystem<CameraRig>();
    return rig && rig->liveCamera() == this;
}

void VirtualCamera::markRaised() {
    // An inactive camera needs no number here, since onActivate gives it a fresh one.
    if (gameObject().activeInHierarchy()) raisedOrder_ = engine().system<CameraRig>().nextRaisedOrder();
}

void VirtualCamera::onActivate() {
    auto& rig = engine().system<CameraRig>();
    raisedOrder_ = rig.nextRaisedOrder();
    rig.virtualCameraEnabled(*this);
}

void VirtualCamera::onDeactivate() {
    if (auto* rig = engine().findSystem<CameraRig>()) rig->virtualCameraDisabled(*this);
}

}  // namespace minicade

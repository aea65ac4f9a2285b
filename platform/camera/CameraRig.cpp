/*
 * Keeps the lists of enabled cameras and places the main one in lateFrame. Each pass picks the
 * live virtual camera, recovers the main camera's position without shake, starts a blend or a cut
 * if the live camera changed, places the view and adds the current shake last. The placement and
 * shake are remembered, because the next pass needs both to take the shake off again.
 */
#include "platform/camera/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"

namespace minicade {

namespace {
// Eases in and out, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5.
float smoothStep(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

Camera* CameraRig::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

void CameraRig::cameraEnabled(Camera& c) {
    // The list stays in enabling order, which mainCamera falls back on; enabling a listed camera
    // again does not move it.
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void CameraRig::cameraDisabled(Camera& c) {
    std::erase(cameras_, &c);
    if (placedCamera_ == &c) placedCamera_ = nullptr;
}

void CameraRig::virtualCameraEnabled(VirtualCamera& v) {
    if (std::find(virtualCameras_.begin(), virtualCameras_.end(), &v) == virtualCameras_.end())
        virtualCameras_.push_back(&v);
}

void CameraRig::virtualCameraDisabled(VirtualCamera& v) {
    std::erase(virtualCameras_, &v);
    // With no previous live camera recorded, the next lateFrame cuts to its pick instead of
    // blending.
    if (live_ == &v) live_ = nullptr;
}

VirtualCamera* CameraRig::pickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        // Raised orders come from one growing counter, so the later one wins a tie: of two cameras
        // at priority 10 with orders 3 and 7, the second is live.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->raisedOrder() > best->raisedOrder()))
            best = v;
    }
    return best;
}

void CameraRig::addImpulse(Vec2 offset, float duration, float frequency) {
    // A positive duration is required because currentShake divides by it.
    if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    impulses_.push_back({offset, duration, frequency, engine_.time().unscaledTime()});
}

Vec2 CameraRig::currentShake() {
    const double now = engine_.time().unscaledTime();
    // Ended impulses go first, so fade below cannot turn negative and grow again when squared.
    std::erase_if(impulses_, [&](const Impulse& i) { return now - i.start >= i.duration; });
    Vec2 sum{};
    for (const Impulse& i : impulses_) {
        // The subtraction is done in double and only the small difference is narrowed, so a
        // long-running clock costs no precision.
        float t = static_cast<float>(now - i.start);
        float fade = 1 - t / i.duration;
        float swing = std::cos(2 * std::numbers::pi_v<float> * i.frequency * t);
        // With duration 0.2 and frequency 18, at 0.05 seconds fade is 0.75 and swing about 0.81,
        // so roughly 0.46 of the offset is applied.
        sum += i.offset * (fade * fade * swing);
    }
    return sum;
}

// The camera's position without last frame's shake. A camera moved by other code since we placed
// it keeps that move; a live camera without a follow target adopts it.
Vec3 CameraRig::unshakenPosition(Camera& camera, VirtualCamera* live) {
    Vec3 position = camera.transform().position();
    if (placedCamera_ == &camera && position == placedPosition_) return position - Vec3(appliedShake_);
    // Only a camera that was already live adopts the move. During a blend the main camera is
    // between two views, so its position belongs to neither.
    if (live && live == live_ && !live->follow() && !isBlending()) {
        Vec3 own = live->transform().position();
        live->transform().position({position.x, position.y, own.z});
    }
    return position;
}

void CameraRig::place(Camera& camera, VirtualCamera& live, Vec3& position) {
    Vec2 target = live.lookAt();
    if (live.follow()) {
        // The virtual camera travels with its target, so code reading its position sees the view.
        Vec3 own = live.transform().position();
        live.transform().position({target.x, target.y, own.z});
    }
    float size = live.orthographicSize();
    if (isBlending()) {
        // Time advances before it is used, so the first frame of a blend already moves. At 0.15 of
        // 0.3 seconds the view is halfway; once the duration is reached t is 1 and the target is
        // met exactly.
        blendElapsed_ += engine_.time().unscaledDeltaTime();
        float t = smoothStep(blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1.f);
        target = Vec2::lerp(blendFromPosition_, target, t);
        size = lerp(blendFromSize_, size, t);
    }
    position.x = target.x;
    position.y = target.y;
    camera.orthographicSize(size);
}

void CameraRig::lateFrame() {
    Camera* camera = mainCamera();
    VirtualCamera* live = pickLive();
    if (!camera) {
        live_ = live;
        // Called only to drop ended impulses while there is no camera to shake; the result is not
        // needed.
        currentShake();
        placedCamera_ = nullptr;
        return;
    }
    // Must run before live_ is updated, as it compares live with the previous one, and before the
    // blend starts, so that the shake does not enter the blend's starting point.
    Vec3 position = unshakenPosition(*camera, live);
    if (live != live_) {
        if (live_ && live && blendTime > 0) {
            // Starting from what the main camera shows, not from the old virtual camera, keeps a
            // change in mid-blend from jumping.
            blendFromPosition_ = position.xy();
            blendFromSize_ = camera->orthographicSize();
            blendElapsed_ = 0;
            blendDuration_ = blendTime;
        } else {
            blendElapsed_ = blendDuration_ = 0;
        }
        live_ = live;
    }
    if (live) place(*camera, *live, position);
    appliedShake_ = currentShake();
    camera->transform().position(position + Vec3(appliedShake_));
    placedCamera_ = camera;
    // Read back from the transform so that the next equality test compares against what the
    // transform really reports.
    placedPosition_ = camera->transform().position();
}

}  // namespace minicade

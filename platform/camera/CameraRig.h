#pragma once
// Drives the main camera from the virtual cameras, after every late frame step:
//   - the live virtual camera is the enabled one with the highest priority (a tie goes to the one
//     enabled or raised most recently);
//   - the main camera takes the live camera's x and y (its follow target's, or its own) and its
//     orthographic size, and keeps its own z;
//   - when the live camera changes the view blends over `blendTime` seconds of unscaled time;
//   - impulses (camera shake) are added on top of that placement, and taken off again before the
//     next placement, so they never shift the view for good.
// A live virtual camera without a follow target takes over moves made to the main camera directly
// (an editor scrolling the view), so such code works with or without a rig.
// It also keeps the list of enabled cameras behind Camera::main().
#include <cstdint>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"

namespace minicade {

class Engine;
class Camera;
class VirtualCamera;

class CameraRig : public EngineSystem {
public:
    explicit CameraRig(Engine& engine) : engine_(engine) {}

    float blendTime = 0.3f;

    Camera* mainCamera() const;
    VirtualCamera* liveCamera() const { return live_; }
    bool isBlending() const { return blendElapsed_ < blendDuration_; }
    // The shake offset applied in the last frame.
    Vec2 shakeOffset() const { return appliedShake_; }
    int activeImpulses() const { return static_cast<int>(impulses_.size()); }

    void addImpulse(Vec2 offset, float duration, float frequency);

    void lateFrame() override;

    // Called by the camera components.
    void cameraEnabled(Camera& c);
    void cameraDisabled(Camera& c);
    void virtualCameraEnabled(VirtualCamera& v);
    void virtualCameraDisabled(VirtualCamera& v);
    uint64_t nextRaisedOrder() { return ++raisedCounter_; }

private:
    struct Impulse {
        Vec2 offset;
        float duration, frequency;
        double start;
    };

    VirtualCamera* pickLive() const;
    Vec3 unshakenPosition(Camera& camera, VirtualCamera* live);
    void place(Camera& camera, VirtualCamera& live, Vec3& position);
    Vec2 currentShake();

    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    VirtualCamera* live_ = nullptr;
    uint64_t raisedCounter_ = 0;

    Vec2 blendFromPosition_{};
    float blendFromSize_ = 5;
    float blendElapsed_ = 0, blendDuration_ = 0;

    std::vector<Impulse> impulses_;
    Camera* placedCamera_ = nullptr;
    Vec3 placedPosition_{};
    Vec2 appliedShake_{};
};

}  // namespace minicade

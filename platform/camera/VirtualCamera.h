#pragma once
// A view the camera rig can put the main camera on: it follows a target (or stays where its own
// object is) with its own orthographic size. The enabled virtual camera with the highest priority is
// live; between equal priorities the one enabled or raised most recently wins.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class VirtualCamera : public Component {
public:
    GameObject* follow() const { return follow_.get(); }
    void follow(GameObject* target) { follow_ = target; }

    int priority() const { return priority_; }
    // Raising the priority above its old value also makes this the most recently raised camera.
    void priority(int p);

    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float halfHeight);

    // Where this camera looks now: the follow target's x and y, or its own.
    Vec2 lookAt() const;
    bool isLive() const;
    uint64_t raisedOrder() const { return raisedOrder_; }

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    void markRaised();

    Ref<GameObject> follow_;
    int priority_ = 10;
    float orthographicSize_ = 5;
    uint64_t raisedOrder_ = 0;
};

}  // namespace minicade

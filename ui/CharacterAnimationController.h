#pragma once
// Plays a follower's walk: the animator's flag "isFollowing" is set on every frame in which the
// object moved (or always, with `alwaysRunning`) and cleared when it stood still.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class Animator;

class CharacterAnimationController : public Component {
public:
    Ref<Animator> _animator;
    bool alwaysRunning = false;
    Vec3 lastPosition{};

protected:
    void onCreate() override;
    void onFrame() override;
};

}  // namespace minicade

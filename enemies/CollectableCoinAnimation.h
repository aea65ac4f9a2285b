#pragma once
// The coin's own motion: on spawn it slides a short random way off the spot it dropped on, at most
// offsetSpeed units per second; once collected its animator plays the collected clip.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class Animator;

class CoinAnimationController : public Component {
public:
    Ref<Animator> _animator;
    float maxSpawnOffsetDistance = 1;
    float minSpawnOffsetDistance = 0.5f;
    bool offsetOnSpawn = true;
    float offsetSpeed = 1;
    Vec3 targetPosition{};

    void PlaySpawnAnimation();
    void PlayCollectedAnimation();

protected:
    void onCreate() override;
    void onFrame() override;

private:
    bool hasTarget_ = false;
};

}  // namespace minicade

#pragma once
// The projectile a raging weapon lets out: the weapon hands it its owner and itself (its damage
// is built from that weapon like any shot's) and how far its start and its path may wander.
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class RageProjectile {
public:
    virtual ~RageProjectile() = default;

    virtual void launchedBy(Ref<GameObject> owner, Ref<GameObject> weapon, float startPositionJitter,
                            float moveJitterScale) = 0;
};

}  // namespace minicade

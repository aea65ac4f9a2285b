#pragma once
// A destructible crate: a fighter with the hit points set in its template, half a second of
// immunity after each hit, destroyed on death, after which its loot container drops.
#include "core/Fighter.h"

namespace minicade {

class Crate : public Fighter {
public:
    static constexpr float kImmuneTime = 0.5f;

protected:
    // Replaces the fighter's start: the hit points stay as the template set them and nothing
    // regenerates.
    void onStart() override;
};

}  // namespace minicade

#pragma once
// A source of camera shake. Each impulse moves the live camera along its velocity, swinging back and
// forth at `frequency` and fading over `duration` seconds of unscaled time (so a shake started just
// before a pause still settles), after which its offset is exactly zero.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class ImpulseSource : public Component {
public:
    // The direction and strength of generateImpulse(force): velocity = defaultVelocity * force.
    Vec2 defaultVelocity{0, -1};
    // World units of offset per unit of velocity at the start of an impulse.
    float amplitude = 0.1f;
    float duration = 0.2f;
    float frequency = 18.f;

    void generateImpulse(float force = 1.f);
    void generateImpulse(Vec2 velocity);
};

}  // namespace minicade

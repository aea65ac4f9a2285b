#pragma once
// What a projectile's movement steps read and change: its direction, acceleration, speed and step
// interval. The projectile holds them, and the movement list keeps a copy for each flight next to
// the flight's other data, so a crowd takes its steps without visiting the projectile objects.
#include <bit>
#include <cstdint>

#include "platform/Math.h"

namespace minicade {

struct ProjectileKinematics {
    // Direction components: a unit vector after aiming, then changed by acceleration.
    float directionX = 0, directionY = 0;
    float accelerationX = 0, accelerationY = 0;
    // A component grows by its acceleration only while it stays below its max.
    float maxX = 99, maxY = 99;
    // World units per second of a unit direction.
    float speed = 4;
    // Multiplier of every movement step.
    float speedRatio = 1;
    // Seconds between movement steps.
    float stepInterval = 0.04f;

    // A step's acceleration; true where the direction changed, to the bit (a zero may turn from
    // -0 to +0, which an angle read from the direction can tell apart).
    bool accelerate() {
        float x = accelerated(directionX, accelerationX, maxX), y = accelerated(directionY, accelerationY, maxY);
        bool changed = bits(x) != bits(directionX) || bits(y) != bits(directionY);
        directionX = x;
        directionY = y;
        return changed;
    }
    // A step's move: the velocity (direction times speed), its ratio, over the interval.
    Vec3 stepDelta() const {
        return {speedRatio * (directionX * speed) * stepInterval, speedRatio * (directionY * speed) * stepInterval, 0};
    }

private:
    // (component + acceleration) / sign(acceleration) must stay below the max; sign(0) counts as
    // +1, so a zero acceleration never changes a component's value.
    static float accelerated(float component, float acceleration, float max) {
        float sign = acceleration < 0 ? -1.f : 1.f;
        return (component + acceleration) / sign < max ? component + acceleration : component;
    }
    static uint32_t bits(float v) { return std::bit_cast<uint32_t>(v); }
};

}  // namespace minicade

#pragma once
// The settings of one shot of a ranged weapon, set to the weapon's defaults at the start of every
// shot and changed by the commands of its bullet-script line. Nothing here survives the shot.
#include <vector>

#include "platform/Math.h"

namespace minicade {

struct BulletShot {
    int bulletCount = 1;
    float rotationStartOffset = 0;
    float bulletSpacingInterval = 0;
    float siblingBulletAngle = 15;
    // Cycled by projectile index; empty lists give 1 (speed ratio) or 0.
    std::vector<float> speedRatios, xAccelerations, yAccelerations, orthogonalOffsets, forwardOffsets;
    float xMaxSpeed = 99, yMaxSpeed = 99;
    std::vector<int> skipIndexes;
    // The extra object: index into the enemy's createGuns (-1: none), place, turn, life (-1: kept).
    int gunIndex = -1;
    Vec3 gunPosition{};
    bool gunRotationOn = false;
    float gunRotation = 0;
    float gunLife = -1;
    // Aim at a point relative to the weapon (or, for enemies, to its cache position).
    bool useRelativeTarget = false;
    Vec3 relativeTarget{};

    // The list's item for projectile i, cycling; `fallback` for an empty list.
    static float cycled(const std::vector<float>& list, int i, float fallback) {
        return list.empty() ? fallback : list[static_cast<size_t>(i) % list.size()];
    }
};

}  // namespace minicade

/*
 * Checks the scaler's settings and computes its pixels per unit.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/Log.h"

namespace minicade {

void CanvasScaler::referenceResolution(Vec2 r) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(r.x >= 1 && r.y >= 1)) {
        Log::warning("canvas scaler: reference resolution {0} x {1} ignored", r.x, r.y);
        return;
    }
    reference_ = r;
}

void CanvasScaler::scaleFactor(float f) {
    if (!(f > 0) || !std::isfinite(f)) {
        Log::warning("canvas scaler: scale factor {0} ignored", f);
        return;
    }
    scaleFactor_ = f;
}

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize || !(screen.x > 0 && screen.y > 0)) return scaleFactor_;
    float logWidth = std::log2(screen.x / reference_.x);
    float logHeight = std::log2(screen.y / reference_.y);
    // A 2560 x 720 screen against 1280 x 720 has logs 1 and 0; a match of 0.5 gives 2 to the power
    // 0.5, about 1.41.
    return std::exp2(lerp(logWidth, logHeight, match_));
}

}  // namespace minicade

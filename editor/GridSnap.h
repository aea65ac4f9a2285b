#pragma once
// The editor's grid: a coordinate goes to the nearest multiple of the grid step, a tie to the
// even multiple, all in single precision, as the editor's mouse position is.
#include <cmath>

namespace minicade {

inline float snapToGrid(float value, float step) {
    if (!(step > 0) || !std::isfinite(value)) return value;
    return std::nearbyint(value / step) * step;  // the default rounding mode rounds ties to even
}

}  // namespace minicade

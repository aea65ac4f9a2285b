#include "platform/Random.h"

namespace minicade {

namespace {
constexpr uint64_t kSteps = 1u << 24;  // float has 24 bits of mantissa
}

float Random::value() {
    // kSteps + 1 evenly spaced values from 0 to 1, drawn without modulo bias.
    const uint64_t span = kSteps + 1;
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = gen_(); while (r >= limit);
    return static_cast<float>(r % span) / static_cast<float>(kSteps);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = gen_(); while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

}  // namespace minicade

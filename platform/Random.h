#pragma once
// The engine's seeded random source. Its draws depend only on the seed, never on the standard
// library's distributions, so a seed replays the same run on every machine.
#include <cstdint>
#include <random>

namespace minicade {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }

    // In [0, 1]; both ends can come up.
    float value();
    // In [min, max], both ends included (arguments in either order).
    float range(float min, float max);
    // In [min, max) with max excluded; min when max <= min.
    int range(int min, int max);
    uint64_t next() { return gen_(); }

private:
    std::mt19937_64 gen_;
};

}  // namespace minicade

/*
 * Turns a skill level into the figures of one volley and picks distinct targets for it, keeping no
 * state between calls.
 */
#include "core/LightningStrikes.h"

#include <algorithm>
#include <numeric>

#include "platform/Random.h"

namespace minicade {

namespace {

int strikeCount(int level) {
    if (level <= 1) return 1;
    if (level <= 5) return 2;
    if (level <= 7) return 3;
    return 4;
}

float strikeDamage(int level, float skillDamage) {
    if (level >= 7) return skillDamage + 20;
    if (level > 3) return skillDamage + 10;
    return skillDamage;
}

}  // namespace

LightningStrikes lightningStrikes(int level, float skillDamage, float skillCoolDown) {
    LightningStrikes s;
    s.count = strikeCount(level);
    s.damage = strikeDamage(level, skillDamage);
    s.scale = level >= 3 ? 1.3f : 1.f;
    float rate = level >= 5 ? 1.3f : 1.f;
    // Dividing by the rate shortens the wait: a cool-down of 2.6 s becomes 2 s from level 5.
    s.interval = skillCoolDown / rate;
    return s;
}

std::vector<int> sampleUniqueIndexes(int count, int total, Random& random) {
    int wanted = std::min(count, total);
    // Also covers an empty list, for which total - 1 below would be negative and wrap to a huge
    // size.
    if (wanted <= 0) return {};
    // A partial shuffle of 1 .. total-1: each remaining index is equally likely to be drawn.
    std::vector<int> rest(static_cast<size_t>(total - 1));
    std::iota(rest.begin(), rest.end(), 1);
    std::vector<int> chosen{0};
    for (int i = 0; i + 1 < wanted; ++i) {
        // Drawing from i onwards skips the entries already swapped to the front, so no index comes
        // twice.
        int j = random.range(i, static_cast<int>(rest.size()));
        std::swap(rest[static_cast<size_t>(i)], rest[static_cast<size_t>(j)]);
        chosen.push_back(rest[static_cast<size_t>(i)]);
    }
    return chosen;
}

}  // namespace minicade

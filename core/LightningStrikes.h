#pragma once
// The numbers of the "nearby_lightning" skill by level, and the choice of the enemies it strikes.
#include <vector>

namespace minicade {

class Random;

struct LightningStrikes {
    int count = 1;
    float damage = 0;
    float scale = 1;
    // Seconds from one volley to the next.
    float interval = 1;
};

// Strikes 1 / 2 / 3 / 4 from levels 1, 2, 6, 8; damage +10 above level 3, +20 from level 7; size
// 1.3 from level 3; the cool-down shortened by 1.3 from level 5.
LightningStrikes lightningStrikes(int level, float skillDamage, float skillCoolDown);

// min(count, total) distinct indexes of a list sorted nearest first: 0 always, the others drawn
// uniformly from all the remaining ones.
std::vector<int> sampleUniqueIndexes(int count, int total, Random& random);

}  // namespace minicade

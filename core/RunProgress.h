#pragma once
// A run's experience and the levels it counts to: xpTable[k] more experience reaches level k + 2
// from level k + 1, and the level stops at the table's length.
#include <vector>

namespace minicade {

class RunProgress {
public:
    int experience = 0;
    std::vector<int> xpTable;

    // 1 with an empty table or below zero experience (a bad profile, a negative grant).
    int GetCurrentLevel() const;
    // The experience that `level` levels of the table add up to.
    int GetXPToLevel(int level) const;
};

}  // namespace minicade

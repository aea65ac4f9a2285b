/*
 * Turns total experience into a level, and a number of levels into an experience total, by summing
 * xpTable from its start.
 */
#include "core/RunProgress.h"

#include <cstddef>

namespace minicade {

int RunProgress::GetCurrentLevel() const {
    if (xpTable.empty() || experience < 0) return 1;
    int n = 0;
    long long sum = 0;
    while (experience >= sum) {
        sum += xpTable[static_cast<size_t>(n)];
        ++n;
        // Ends before the index can pass the table: with {10, 20}, experience 9 gives level 1,
        // while 10 and 500 both give 2.
        if (n == static_cast<int>(xpTable.size())) return n;
    }
    return n;
}

int RunProgress::GetXPToLevel(int level) const {
    long long sum = 0;
    for (int k = 0; k < level && k < static_cast<int>(xpTable.size()); ++k) sum += xpTable[static_cast<size_t>(k)];
    return static_cast<int>(sum);
}

}  // namespace minicade

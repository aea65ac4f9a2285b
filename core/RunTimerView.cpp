/*
 * Draws whole seconds as timer text; minutes never roll over into hours, and negative input counts
 * as zero.
 */
#include "core/RunTimerView.h"

#include <cstdio>

namespace minicade {

std::string RunTimerView::format(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace minicade

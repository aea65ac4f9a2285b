/*
 * Compares the counted seconds with the current interval; a due heartbeat stays due until
 * heartbeatSent restarts the count.
 */
#include "core/HeartbeatSchedule.h"

#include <algorithm>

namespace minicade {

bool HeartbeatSchedule::heartbeatDue() const {
    return !heartbeatIntervals.empty() && countedSeconds_ >= std::max(1, heartbeatIntervals[interval_]);
}

void HeartbeatSchedule::heartbeatSent() {
    countedSeconds_ = 0;
    if (interval_ + 1 < heartbeatIntervals.size()) ++interval_;
}

}  // namespace minicade

#pragma once
// When a run's heartbeats fall due: after heartbeatIntervals[0] seconds of counted play, then
// after each next interval, the last one repeating. Seconds count only while heartbeatEnabled.
#include <cstddef>
#include <vector>

namespace minicade {

class HeartbeatSchedule {
public:
    bool heartbeatEnabled = true;
    // Seconds of counted play between heartbeats (below 1 counts 1); the last interval repeats.
    std::vector<int> heartbeatIntervals{5, 10, 30, 60, 120};

    // The heartbeat loop's.
    bool heartbeatDue() const;
    // A heartbeat went out: counting starts again towards the next interval.
    void heartbeatSent();
    void secondCounted() { ++countedSeconds_; }

private:
    int countedSeconds_ = 0;
    size_t interval_ = 0;
};

}  // namespace minicade

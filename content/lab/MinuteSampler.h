#pragma once
// Watches a headless run frame by frame (ArenaRunOptions::everyFrame) and keeps a MinuteSample
// at the end of every whole minute of game time up to the run's length, while the arena's
// manager exists. It only reads the game, so a run watched plays exactly as one that is not.
#include <cstdint>
#include <string>
#include <vector>

#include "content/bot/RunSummary.h"
#include "content/lab/MinuteSample.h"

namespace minicade {
class Engine;
}

namespace minicade::content {

class MinuteSampler {
public:
    MinuteSampler(uint64_t seed, double seconds);

    void observe(Engine& engine);
    const RunMinutes& minutes() const { return run_; }

private:
    void watchCrowd(Engine& engine);
    void takeSample();

    // The summary's own figures (level, kills, coins, deaths, skills), counted the same way.
    RunObserver figures_;
    RunMinutes run_;
    double seconds_;
    int crowd_ = 0;
    int crowdPeak_ = 0;
    int hitPoints_ = 0;
    int maxHitPoints_ = 0;
    std::vector<std::string> weapons_;
};

}  // namespace minicade::content

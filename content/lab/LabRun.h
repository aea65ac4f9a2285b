#pragma once
// One run of the balance lab as `play arena --headless --bot --minutes` printed it: the summary
// line (kept as printed) with the figures the report needs, and the run's minutes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/lab/MinuteSample.h"

namespace minicade::content {

struct LabRun {
    uint64_t seed = 0;
    std::string summary;
    double gameTime = 0;
    int level = 0;
    int kills = 0;
    int coins = 0;
    int deaths = 0;
    int revives = 0;
    int maxEnemies = 0;
    bool levelFinished = false;
    std::optional<double> firstLevelUp;
    RunMinutes minutes;

    // "won" (the level finished), "died" (a death was not revived) or "time" (still playing
    // when the run's time was up).
    std::string end() const;
    // From the boss's first appearance alive to its death.
    std::optional<double> bossTimeToDie() const;
};

// The two lines of a run's output; nullopt (with the reason) when they are not those.
std::optional<LabRun> parseLabRun(std::string_view output, std::string& error);

}  // namespace minicade::content

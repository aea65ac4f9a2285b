#pragma once
// The made levels of the level menu. The daily level is made from the day's date (UTC, so it is
// the same for every player on a day); the endless mode makes its levels one after another from
// the day's date too, each larger and at least as hard, by the measured score, as the one won
// before it.
#include <cstdint>

#include "tiles/TileLevelGenerator.h"

namespace minicade::ThreeTilesMatch {

struct Day {
    int year = 2000;
    unsigned month = 1, day = 1;
};

Day todayUtc();
// yyyymmdd: readable in reports, and a different seed for every day.
uint64_t daySeed(const Day& day);

GeneratorOptions dailyLevelOptions(const Day& day, int maxPictures);
// Step 0 is the endless run's first level; `previousScore` is the score of the level won before.
GeneratorOptions endlessLevelOptions(const Day& day, int step, double previousScore, int maxPictures);

}  // namespace minicade::ThreeTilesMatch

/*
 * Turns a date into generator options without keeping state, so the same date, step, score and
 * picture limit give equal options.
 */
#include "tiles/DailyLevel.h"

#include <algorithm>
#include <chrono>

namespace minicade::ThreeTilesMatch {

namespace {
constexpr int kDailyTiles = 72, kDailyLayers = 4;
constexpr int kEndlessFirstTiles = 30, kEndlessTilesPerStep = 15;
constexpr int kEndlessFirstLayers = 2;
}  // namespace

Day todayUtc() {
    using namespace std::chrono;
    // The system clock counts in UTC, so flooring to days changes the date at midnight UTC,
    // whatever the local time zone.
    const year_month_day ymd{floor<days>(system_clock::now())};
    return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
}

uint64_t daySeed(const Day& day) {
    // Month and day stay below 100 and cannot overlap: 7 March 2025 gives 20250000 + 300 + 7 =
    // 20250307.
    return static_cast<uint64_t>(day.year) * 10000 + static_cast<uint64_t>(day.month) * 100 + day.day;
}

GeneratorOptions dailyLevelOptions(const Day& day, int maxPictures) {
    GeneratorOptions o;
    o.tiles = kDailyTiles;
    o.layers = kDailyLayers;
    o.difficulty = Difficulty::Normal;
    o.seed = daySeed(day);
    o.maxPictures = maxPictures;
    return o;
}

GeneratorOptions endlessLevelOptions(const Day& day, int step, double previousScore, int maxPictures) {
    GeneratorOptions o;
    o.tiles = std::min(kMaxGeneratedTiles, kEndlessFirstTiles + kEndlessTilesPerStep * step);
    // Integer division adds a layer every second step: step 3 gives 2 + 1 = 3, and from step 8 the
    // cap of 6 holds.
    o.layers = std::min(6, kEndlessFirstLayers + step / 2);
    o.difficulty = step < 2 ? Difficulty::Easy : step < 5 ? Difficulty::Normal : Difficulty::Hard;
    // Apart from the daily level's seed, and another for every step.
    o.seed = daySeed(day) * 1000 + 500 + static_cast<uint64_t>(step);
    o.atLeastScore = previousScore;
    o.maxPictures = maxPictures;
    return o;
}

}  // namespace minicade::ThreeTilesMatch

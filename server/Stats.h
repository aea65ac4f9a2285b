#pragma once
// What the statistics page shows, counted by the database from the stored reports of a range of
// days. Long tails of labels are folded into one "other" row per chart.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/DayRange.h"
#include "server/ReportFacts.h"
#include "server/RequestStore.h"

namespace minicade::server {

struct CountRow {
    std::string label;
    long long count = 0;
    bool operator==(const CountRow&) const = default;
};

struct DeviceDay {
    std::string day;
    int seen = 0;   // devices that sent anything that day
    int fresh = 0;  // devices whose first report ever came that day
    bool operator==(const DeviceDay&) const = default;
};

// Presses of a training-room upgrade. The game reports every press before it compares the
// balance with the price, so a press counts as bought when the balance reached the price.
struct TrainingRow {
    std::string skill;
    std::string level;
    long long bought = 0;
    long long refused = 0;
    bool operator==(const TrainingRow&) const = default;
};

struct Stats {
    DayRange range;
    long long requests = 0;
    std::vector<DeviceDay> devices;      // one entry per day of the range
    std::vector<CountRow> runsPerGame;   // "/gameStart" by gameName, most first, then the other games
    std::vector<CountRow> surviveTimes;  // "/death" by survive_time, in the fixed buckets
    std::vector<CountRow> skillsAtDeath; // deaths at which a skill was held, most first, then the other skills
    std::vector<CountRow> rewards;       // revives, coins and undos, in that order
    std::vector<TrainingRow> training;   // by skill, then level
    std::vector<CountRow> versions;      // "/init" by v, most first, then the other versions
};

// Rows of a chart of labels before the rest is one "other (N more)" row.
inline constexpr std::size_t maxLabelsShown = 15;

Stats computeStats(const DayRange& range, const ReportCounts& counts);
// Counts the range in the store; nullopt and `error` when that fails.
std::optional<Stats> loadStats(RequestStore& store, const DayRange& range, std::string& error);

}  // namespace minicade::server

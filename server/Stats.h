#pragma once
// What the statistics page shows, counted from the stored reports of a range of days.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/DayRange.h"
#include "server/RecordedRequest.h"
#include "server/RequestStore.h"

namespace minicade::server {

struct CountRow {
    std::string label;
    int count = 0;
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
    int bought = 0;
    int refused = 0;
    bool operator==(const TrainingRow&) const = default;
};

struct Stats {
    DayRange range;
    int requests = 0;
    std::vector<DeviceDay> devices;      // one entry per day of the range
    std::vector<CountRow> runsPerGame;   // "/gameStart" by gameName, most first
    std::vector<CountRow> runEndsPerGame;  // "/death" by gameName (the arena's carry none), most first
    std::vector<CountRow> surviveTimes;  // "/death" by survive_time, in the fixed buckets
    std::vector<CountRow> skillsAtDeath; // deaths at which a skill was held, most first
    std::vector<CountRow> rewards;       // revives, coins and undos, in that order
    std::vector<TrainingRow> training;   // by skill, then level
    std::vector<CountRow> versions;      // "/init" by v, most first
};

inline constexpr std::size_t maxSkillsShown = 15;

// `requests` are those received in the range; `newDevices` the first-seen counts per day.
Stats computeStats(const DayRange& range, const std::vector<RecordedRequest>& requests,
    const std::map<std::string, int>& newDevices);
// Reads the range from the store; nullopt and `error` when reading fails.
std::optional<Stats> loadStats(RequestStore& store, const DayRange& range, std::string& error);

// "03:25" is 205 seconds; nullopt for anything but minutes, ":", two-digit seconds below 60.
std::optional<int> parseSurviveTime(const std::string& text);
// "max_hp2" held at level 2 is the skill "max_hp": the level is the trailing digits.
std::string skillNameOf(const std::string& entry);

}  // namespace minicade::server

#include "server/Stats.h"

#include <algorithm>

namespace minicade::server {

namespace {

// Most first, ties by label, so that the page reads the same from run to run; beyond `limit`
// rows the rest is one row.
std::vector<CountRow> ranked(const std::map<std::string, long long>& counts, std::size_t limit = maxLabelsShown) {
    std::vector<CountRow> rows;
    for (const auto& [label, count] : counts) rows.push_back({label, count});
    std::stable_sort(rows.begin(), rows.end(), [](const CountRow& a, const CountRow& b) { return a.count > b.count; });
    if (rows.size() <= limit) return rows;
    long long rest = 0;
    for (std::size_t i = limit; i < rows.size(); ++i) rest += rows[i].count;
    const std::size_t folded = rows.size() - limit;
    rows.resize(limit);
    rows.push_back({"other (" + std::to_string(folded) + " more)", rest});
    return rows;
}

std::map<std::string, long long> byLabel(const ReportCounts& counts, const std::string& path) {
    std::map<std::string, long long> labels;
    for (const auto& group : counts.groups)
        if (group.path == path) labels[group.label] += group.count;
    return labels;
}

long long total(const ReportCounts& counts, const std::string& path) {
    long long sum = 0;
    for (const auto& group : counts.groups)
        if (group.path == path) sum += group.count;
    return sum;
}

std::vector<CountRow> surviveTimeHistogram(const ReportCounts& counts) {
    auto labels = byLabel(counts, "/death");
    std::vector<CountRow> rows;
    for (const auto& bucket : surviveTimeBuckets()) rows.push_back({bucket, labels[bucket]});
    return rows;
}

std::vector<TrainingRow> trainingPresses(const ReportCounts& counts) {
    std::map<std::pair<std::string, std::string>, TrainingRow> rows;
    for (const auto& group : counts.groups) {
        if (group.path != "/trainroom_learn_skill") continue;
        TrainingRow& row = rows[{group.label, group.level}];
        row.skill = group.label;
        row.level = group.level;
        (group.bought ? row.bought : row.refused) += group.count;
    }
    std::vector<TrainingRow> list;
    for (auto& [key, row] : rows) list.push_back(row);
    return list;
}

std::vector<DeviceDay> devicesPerDay(const DayRange& range, const ReportCounts& counts) {
    auto countOn = [](const std::map<std::string, int>& perDay, const std::string& day) {
        auto found = perDay.find(day);
        return found == perDay.end() ? 0 : found->second;
    };
    std::vector<DeviceDay> days;
    for (const auto& day : range.days())
        days.push_back({day, countOn(counts.devicesSeen, day), countOn(counts.newDevices, day)});
    return days;
}

}  // namespace

Stats computeStats(const DayRange& range, const ReportCounts& counts) {
    Stats stats;
    stats.range = range;
    stats.requests = counts.requests;
    stats.devices = devicesPerDay(range, counts);
    stats.runsPerGame = ranked(byLabel(counts, "/gameStart"));
    stats.versions = ranked(byLabel(counts, "/init"));
    stats.surviveTimes = surviveTimeHistogram(counts);
    stats.skillsAtDeath = ranked(counts.skillsAtDeath);
    stats.rewards = {
        {"revives", total(counts, "/respawn")},
        {"coins from adverts", total(counts, "/fetchcoin")},
        {"undos from adverts", total(counts, "/revertAction")},
    };
    stats.training = trainingPresses(counts);
    return stats;
}

std::optional<Stats> loadStats(RequestStore& store, const DayRange& range, std::string& error) {
    auto counts = store.countReports(range.first, range.end(), error);
    if (!counts) return std::nullopt;
    return computeStats(range, *counts);
}

}  // namespace minicade::server

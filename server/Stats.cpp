#include "server/Stats.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace minicade::server {

namespace {

const std::string* paramOf(const RecordedRequest& request, const std::string& key) {
    for (const auto& [k, value] : request.params)
        if (k == key) return &value;
    return nullptr;
}

std::string paramOr(const RecordedRequest& request, const std::string& key, const std::string& fallback) {
    const std::string* value = paramOf(request, key);
    return value && !value->empty() ? *value : fallback;
}

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Most first, ties by label, so that the page reads the same from run to run.
std::vector<CountRow> ranked(const std::map<std::string, int>& counts, std::size_t limit = SIZE_MAX) {
    std::vector<CountRow> rows;
    for (const auto& [label, count] : counts) rows.push_back({label, count});
    std::stable_sort(rows.begin(), rows.end(), [](const CountRow& a, const CountRow& b) { return a.count > b.count; });
    if (rows.size() > limit) rows.resize(limit);
    return rows;
}

struct SurviveBucket {
    const char* label;
    int belowSeconds;
};
constexpr SurviveBucket surviveBuckets[] = {
    {"under 1 min", 60}, {"1-2 min", 120}, {"2-5 min", 300}, {"5-10 min", 600},
    {"10-20 min", 1200}, {"20-30 min", 1800}, {"30 min and more", INT32_MAX},
};
constexpr const char* unreadableSurviveTime = "unreadable";

std::vector<CountRow> surviveTimeHistogram(const std::vector<const RecordedRequest*>& deaths) {
    std::vector<CountRow> rows;
    for (const auto& bucket : surviveBuckets) rows.push_back({bucket.label, 0});
    rows.push_back({unreadableSurviveTime, 0});
    for (const RecordedRequest* death : deaths) {
        auto seconds = parseSurviveTime(paramOr(*death, "survive_time", ""));
        std::size_t at = std::size(surviveBuckets);
        if (seconds)
            for (at = 0; *seconds >= surviveBuckets[at].belowSeconds; ++at) {}
        ++rows[at].count;
    }
    return rows;
}

std::vector<CountRow> skillsHeld(const std::vector<const RecordedRequest*>& deaths) {
    std::map<std::string, int> counts;
    for (const RecordedRequest* death : deaths) {
        std::set<std::string> held;
        std::string list = paramOr(*death, "skills", "");
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t comma = std::min(list.find(',', start), list.size());
            std::string name = skillNameOf(list.substr(start, comma - start));
            if (!name.empty()) held.insert(name);
            start = comma + 1;
        }
        for (const auto& name : held) ++counts[name];
    }
    return ranked(counts, maxSkillsShown);
}

std::vector<TrainingRow> trainingPresses(const std::vector<const RecordedRequest*>& presses) {
    std::map<std::pair<std::string, std::string>, TrainingRow> rows;
    for (const RecordedRequest* press : presses) {
        std::string skill = paramOr(*press, "skill", "(none)");
        std::string level = paramOr(*press, "skill_level", "?");
        TrainingRow& row = rows[{skill, level}];
        row.skill = skill;
        row.level = level;
        auto balance = parseInteger(paramOr(*press, "coin_balance", ""));
        auto price = parseInteger(paramOr(*press, "need_coin", ""));
        ++(balance && price && *balance >= *price ? row.bought : row.refused);
    }
    std::vector<TrainingRow> list;
    for (auto& [key, row] : rows) list.push_back(row);
    return list;
}

std::vector<DeviceDay> devicesPerDay(const DayRange& range, const std::vector<RecordedRequest>& requests,
    const std::map<std::string, int>& newDevices) {
    std::map<std::string, std::set<std::string>> seen;
    for (const auto& request : requests)
        if (!request.deviceId.empty()) seen[request.time.substr(0, 10)].insert(request.deviceId);
    std::vector<DeviceDay> days;
    for (const auto& day : range.days()) {
        auto fresh = newDevices.find(day);
        days.push_back({day, static_cast<int>(seen[day].size()), fresh == newDevices.end() ? 0 : fresh->second});
    }
    return days;
}

}  // namespace

std::optional<int> parseSurviveTime(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || text.size() - colon != 3) return std::nullopt;
    auto minutes = parseInteger(text.substr(0, colon));
    auto seconds = parseInteger(text.substr(colon + 1));
    if (!minutes || !seconds || *minutes < 0 || *minutes > 100000 || *seconds < 0 || *seconds > 59 ||
        text[colon + 1] == '-' || text[colon + 1] == '+')
        return std::nullopt;
    return static_cast<int>(*minutes * 60 + *seconds);
}

std::string skillNameOf(const std::string& entry) {
    std::size_t end = entry.size();
    while (end > 0 && entry[end - 1] >= '0' && entry[end - 1] <= '9') --end;
    return entry.substr(0, end);
}

Stats computeStats(const DayRange& range, const std::vector<RecordedRequest>& requests,
    const std::map<std::string, int>& newDevices) {
    Stats stats;
    stats.range = range;
    stats.requests = static_cast<int>(requests.size());
    stats.devices = devicesPerDay(range, requests, newDevices);

    std::map<std::string, std::vector<const RecordedRequest*>> byPath;
    for (const auto& request : requests) byPath[request.path].push_back(&request);
    std::map<std::string, int> games, ends, versions;
    for (const RecordedRequest* start : byPath["/gameStart"]) ++games[paramOr(*start, "gameName", "(none)")];
    for (const RecordedRequest* death : byPath["/death"]) ++ends[paramOr(*death, "gameName", "(none)")];
    for (const RecordedRequest* init : byPath["/init"]) ++versions[paramOr(*init, "v", "(none)")];
    stats.runsPerGame = ranked(games);
    stats.runEndsPerGame = ranked(ends);
    stats.versions = ranked(versions);
    stats.surviveTimes = surviveTimeHistogram(byPath["/death"]);
    stats.skillsAtDeath = skillsHeld(byPath["/death"]);
    stats.rewards = {
        {"revives", static_cast<int>(byPath["/respawn"].size())},
        {"coins from adverts", static_cast<int>(byPath["/fetchcoin"].size())},
        {"undos from adverts", static_cast<int>(byPath["/revertAction"].size())},
    };
    stats.training = trainingPresses(byPath["/trainroom_learn_skill"]);
    return stats;
}

std::optional<Stats> loadStats(RequestStore& store, const DayRange& range, std::string& error) {
    auto requests = store.read({range.first, range.end()}, error);
    if (!error.empty()) return std::nullopt;
    auto newDevices = store.newDevicesPerDay(range.first, range.end(), error);
    if (!error.empty()) return std::nullopt;
    return computeStats(range, requests, newDevices);
}

}  // namespace minicade::server

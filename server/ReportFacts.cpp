#include "server/ReportFacts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>

namespace minicade::server {

namespace {

std::string paramOr(const RecordedRequest& request, const std::string& key, const std::string& fallback) {
    for (const auto& [k, value] : request.params)
        if (k == key) return value.empty() ? fallback : value;
    return fallback;
}

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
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

std::string surviveBucketOf(const std::string& text) {
    auto seconds = parseSurviveTime(text);
    if (!seconds) return unreadableSurviveTime;
    std::size_t at = 0;
    while (*seconds >= surviveBuckets[at].belowSeconds) ++at;
    return surviveBuckets[at].label;
}

std::vector<std::string> skillsHeld(const std::string& list) {
    std::set<std::string> held;
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t comma = std::min(list.find(',', start), list.size());
        std::string name = skillNameOf(list.substr(start, comma - start));
        if (!name.empty()) held.insert(name);
        start = comma + 1;
    }
    return {held.begin(), held.end()};
}

}  // namespace

const std::vector<std::string>& surviveTimeBuckets() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all;
        for (const auto& bucket : surviveBuckets) all.emplace_back(bucket.label);
        all.emplace_back(unreadableSurviveTime);
        return all;
    }();
    return labels;
}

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

ReportFacts factsOf(const RecordedRequest& request) {
    ReportFacts facts;
    facts.day = request.time.substr(0, 10);
    if (request.path == "/gameStart") {
        facts.label = paramOr(request, "gameName", "(none)");
    } else if (request.path == "/init") {
        facts.label = paramOr(request, "v", "(none)");
    } else if (request.path == "/death") {
        facts.label = surviveBucketOf(paramOr(request, "survive_time", ""));
        facts.skills = skillsHeld(paramOr(request, "skills", ""));
    } else if (request.path == "/trainroom_learn_skill") {
        facts.label = paramOr(request, "skill", "(none)");
        facts.level = paramOr(request, "skill_level", "?");
        auto balance = parseInteger(paramOr(request, "coin_balance", ""));
        auto price = parseInteger(paramOr(request, "need_coin", ""));
        facts.bought = balance && price && *balance >= *price;
    }
    return facts;
}

}  // namespace minicade::server

/*
 * Writes a run's minutes as one compact JSON line and reads such a line back. The two directions
 * mirror each other, minutesLine through sampleJson and parseMinutesLine through sampleFrom, so a
 * key added or renamed in one has to change in the other. The reader finds keys by name and does
 * not depend on their order.
 */
#include "content/lab/MinuteSample.h"

#include <cmath>
#include <exception>

#include "platform/services/Json.h"

namespace minicade::content {

namespace {

// Game times to the millisecond, as the summary writes them.
ordered_json timeValue(const std::optional<double>& t) {
    // 12.34567 is written as 12.346, so a time read back may differ slightly from the one in
    // memory. An absent time becomes null rather than a missing key, which the reader would
    // reject.
    return t ? ordered_json(std::round(*t * 1000) / 1000) : ordered_json(nullptr);
}

std::optional<double> timeFrom(const ordered_json& v) {
    if (v.is_null()) return std::nullopt;
    return v.get<double>();
}

ordered_json sampleJson(const MinuteSample& s) {
    ordered_json out;
    out["minute"] = s.minute;
    out["crowd"] = s.crowd;
    out["crowdPeak"] = s.crowdPeak;
    out["hp"] = s.hitPoints;
    out["maxHp"] = s.maxHitPoints;
    out["level"] = s.level;
    out["kills"] = s.kills;
    out["coins"] = s.coins;
    out["deaths"] = s.deaths;
    out["revives"] = s.revives;
    out["weapons"] = s.weapons;
    // Created before the loop, so a sample without skills still writes an empty object; sampleFrom
    // throws when the key is missing.
    out["skills"] = ordered_json::object();
    for (const auto& [id, level] : s.skills) out["skills"][id] = level;
    return out;
}

MinuteSample sampleFrom(const ordered_json& v) {
    MinuteSample s;
    s.minute = v.at("minute").get<int>();
    s.crowd = v.at("crowd").get<int>();
    s.crowdPeak = v.at("crowdPeak").get<int>();
    s.hitPoints = v.at("hp").get<int>();
    s.maxHitPoints = v.at("maxHp").get<int>();
    s.level = v.at("level").get<int>();
    s.kills = v.at("kills").get<int>();
    s.coins = v.at("coins").get<int>();
    s.deaths = v.at("deaths").get<int>();
    s.revives = v.at("revives").get<int>();
    s.weapons = v.at("weapons").get<std::vector<std::string>>();
    for (const auto& [id, level] : v.at("skills").items()) s.skills[id] = level.get<int>();
    return s;
}

}  // namespace

std::string minutesLine(const RunMinutes& run) {
    ordered_json out;
    out["seed"] = run.seed;
    // Likewise, a run that ended before its first full minute writes an empty array.
    out["minutes"] = ordered_json::array();
    for (const MinuteSample& s : run.minutes) out["minutes"].push_back(sampleJson(s));
    out["bossSeen"] = timeValue(run.bossSeen);
    out["bossDown"] = timeValue(run.bossDown);
    return dumpCompact(out);
}

std::optional<RunMinutes> parseMinutesLine(std::string_view line, std::string& error) {
    std::optional<ordered_json> json = parseJson(line, &error);
    if (!json) return std::nullopt;
    // One bad sample rejects the whole line: the exception leaves the half-filled run behind, and
    // the caller gets nullopt with the reason.
    try {
        RunMinutes run;
        run.seed = json->at("seed").get<uint64_t>();
        for (const ordered_json& s : json->at("minutes")) run.minutes.push_back(sampleFrom(s));
        run.bossSeen = timeFrom(json->at("bossSeen"));
        run.bossDown = timeFrom(json->at("bossDown"));
        return run;
    } catch (const std::exception& e) {
        error = std::string("not a run's minutes: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace minicade::content

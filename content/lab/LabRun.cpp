/*
 * Turns a run's two printed lines into a LabRun and works out how the run ended. parseLabRun reads
 * the summary, then the minutes, and joins them only when both name the same seed; a failure at
 * any step returns nullopt with the reason in `error`.
 */
#include "content/lab/LabRun.h"

#include <exception>

#include "platform/Text.h"
#include "platform/services/Json.h"

namespace minicade::content {

// The order of the tests decides: a finished level is "won" whatever the deaths. Otherwise 2
// deaths with 1 revive give "died", and 2 with 2 give "time".
std::string LabRun::end() const {
    if (levelFinished) return "won";
    if (deaths > revives) return "died";
    return "time";
}

std::optional<double> LabRun::bossTimeToDie() const {
    if (!minutes.bossSeen || !minutes.bossDown) return std::nullopt;
    return *minutes.bossDown - *minutes.bossSeen;
}

namespace {

// A missing key or an unfit type throws, and parseLabRun turns that into its error text, so each
// key read here is required.
void readSummary(const ordered_json& s, LabRun& run) {
    run.seed = s.at("seed").get<uint64_t>();
    run.gameTime = s.at("gameTime").get<double>();
    run.level = s.at("level").get<int>();
    run.kills = s.at("kills").get<int>();
    run.coins = s.at("coins").get<int>();
    run.deaths = s.at("deaths").get<int>();
    run.revives = s.at("revives").get<int>();
    run.maxEnemies = s.at("maxEnemies").get<int>();
    run.levelFinished = s.at("levelFinished").get<bool>();
    // The key must be present even when no level was gained; null then leaves the time empty.
    if (!s.at("firstLevelUp").is_null()) run.firstLevelUp = s.at("firstLevelUp").get<double>();
}

}  // namespace

std::optional<LabRun> parseLabRun(std::string_view output, std::string& error) {
    // Trimming first keeps the final newline from counting as a third, empty line.
    std::vector<std::string_view> lines = split(trim(output), '\n');
    if (lines.size() != 2) {
        error = "expected the summary line and the minutes line, got " + std::to_string(lines.size()) + " lines";
        return std::nullopt;
    }
    LabRun run;
    run.summary = std::string(lines[0]);
    std::optional<ordered_json> summary = parseJson(lines[0], &error);
    if (!summary) return std::nullopt;
    try {
        readSummary(*summary, run);
    } catch (const std::exception& e) {
        error = std::string("not a run's summary: ") + e.what();
        return std::nullopt;
    }
    std::optional<RunMinutes> minutes = parseMinutesLine(lines[1], error);
    if (!minutes) return std::nullopt;
    if (minutes->seed != run.seed) {
        error = "the minutes are of seed " + std::to_string(minutes->seed) + ", the summary of " + std::to_string(run.seed);
        return std::nullopt;
    }
    run.minutes = std::move(*minutes);
    return run;
}

}  // namespace minicade::content

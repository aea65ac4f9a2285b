/*
 * Turns a stage's script text into timed commands and picks a stage by hit points; neither
 * function keeps anything between calls, and a bad script line costs only itself.
 */
#include "enemies/EnemyStageScript.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Text.h"

namespace minicade::main {

std::vector<StageCommand> parseStageScript(std::string_view script) {
    std::vector<StageCommand> commands;
    int lineNumber = 0;
    for (std::string_view line : split(script, '\n')) {
        // Counted before the blank check, so the number in a warning matches the line in the
        // script.
        ++lineNumber;
        if (trim(line).empty()) continue;
        size_t comma = line.find(',');
        std::optional<double> duration;
        if (comma != std::string_view::npos) duration = parseDouble(trim(line.substr(comma + 1)));
        if (!duration || !std::isfinite(*duration) || *duration < 0) {
            Log::warning("stage script line {0} skipped: expected \"command,seconds\", got \"{1}\"", lineNumber,
                         std::string(line));
            continue;
        }
        commands.push_back({std::string(line.substr(0, comma)), *duration});
    }
    return commands;
}

std::optional<int> stageForHitPoints(const std::vector<float>& thresholds, int stageCount, float hitPoints) {
    // A stage without a threshold can't be chosen. With thresholds {60, 30, 0}, 30 hit points give
    // stage 2, because 30 < 30 fails.
    int n = std::min(stageCount, static_cast<int>(thresholds.size()));
    for (int i = 0; i < n; ++i)
        if (thresholds[static_cast<size_t>(i)] < hitPoints) return i;
    return std::nullopt;
}

}  // namespace minicade::main

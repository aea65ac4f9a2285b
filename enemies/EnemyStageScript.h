#pragma once
// A stage's command script ("command,duration" per line) and the choice of stage by hit points.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minicade::main {

struct StageCommand {
    std::string command;
    double duration = 0;
};

// Lines split on '\n'; blank lines dropped; the command is the text before the first comma, taken
// exactly; the duration after it may carry surrounding blanks. A line without a comma or with a
// duration that is not a finite number of seconds ≥ 0 is logged and left out.
std::vector<StageCommand> parseStageScript(std::string_view script);

// The first stage whose threshold lies below the hit points; none when no stage qualifies.
std::optional<int> stageForHitPoints(const std::vector<float>& thresholds, int stageCount, float hitPoints);

}  // namespace minicade::main

#pragma once
// Runs the balance lab's games: each one `PROGRAM play arena --headless --bot --seconds S
// --seed N --minutes` with the side's settings as `--set key=value`, in a process of its own
// (the engine keeps process-wide state, so runs in one process would not be independent), with a
// fresh data folder of its own (no profile carried from one run to the next, the player's never
// touched), up to `jobs` at once. The program is started directly, never through a shell.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/lab/LabRun.h"

namespace minicade::content {

struct LabSide {
    std::string label;
    // "key=value" each.
    std::vector<std::string> settings;
};

struct LabPlan {
    std::filesystem::path program;
    std::vector<uint64_t> seeds;
    double seconds = 720;
    int jobs = 1;
    std::vector<LabSide> sides;
    // Called after each run, with the runs done and the runs in all.
    std::function<void(int done, int total)> progress;
};

struct LabResults {
    // The runs of each side, in the order of `sides`; a run that failed is missing.
    std::vector<std::vector<LabRun>> sides;
    // One line per failed run: side, seed, what went wrong and the end of its log.
    std::vector<std::string> failures;
};

LabResults runLab(const LabPlan& plan);

// A side's setting as a report shows it: a secret's value (the save cipher, app keys) as "(set)".
std::string shownSetting(std::string_view assignment);

// The command line of one run, program first.
std::vector<std::string> runArguments(const LabPlan& plan, const LabSide& side, uint64_t seed);

}  // namespace minicade::content

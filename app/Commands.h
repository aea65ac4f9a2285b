#pragma once
// Subcommands of the minicade executable. Each adds itself to the root parser and, when the
// command line chooses it, stores what to run in `action`; main() runs that and exits with it.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace minicade::app {

using Action = std::function<int()>;

// What the root command line chose for running the game itself.
struct RunOptions {
    bool headless = false;
    double seconds = 60;
    uint64_t seed = 1;
    std::string screenshot;  // with the window backend: render `frames` frames offscreen to this PNG
    int frames = 60;
};

// The root's own options, and whether those given fit the command line (logged when not).
void addRunOptions(CLI::App& root, RunOptions& options);
bool runOptionsFit(const CLI::App& root);

void addServerCommand(CLI::App& root, Action& action);
void addSaveCommand(CLI::App& root, Action& action);
void addBulletsCommand(CLI::App& root, Action& action);
void addWavesCommand(CLI::App& root, Action& action);
void addItemsCommand(CLI::App& root, Action& action);
void addPlayCommand(CLI::App& root, Action& action);
void addTilesCommand(CLI::App& root, Action& action);
void addTilesGenerateCommand(CLI::App& tiles, Action& action);
void addMapCommand(CLI::App& root, Action& action);
// `forwarded`: the settings given on the command line ("key=value"), which every run is given too;
// read when the action runs.
void addBalanceCommand(CLI::App& root, Action& action, const std::vector<std::string>& forwarded);

int runHeadless(const RunOptions& options);
// Opens the window on the first scene; falls back to headless where no display exists.
int runWindow(const RunOptions& options);

}  // namespace minicade::app

#pragma once
// Subcommands of the minicade executable. Each adds itself to the root parser and, when the
// command line chooses it, stores what to run in `action`; main() runs that and exits with it.
#include <CLI/CLI.hpp>
#include <functional>

namespace minicade::app {

using Action = std::function<int()>;

void addServerCommand(CLI::App& root, Action& action);

}  // namespace minicade::app

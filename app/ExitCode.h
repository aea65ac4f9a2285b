#pragma once
// The exit codes every tool of the program shares. A tool's own verdicts (a level that no order
// wins, a search that spent its budget) take 3 and up, each listed in that tool's --help.
namespace minicade::app {

enum ExitCode : int {
    exitSuccess = 0,
    // The input was good but the work could not be done: an output not written, a database not
    // reached, a run that crashed.
    exitFailed = 1,
    // Bad input or misuse: an input file missing, unreadable, too large or malformed, a line that
    // does not parse or fails, an option out of place.
    exitBadInput = 2,
};

// The sentence of --help that says so.
inline constexpr const char* exitCodeHelp =
    "Exit code 0 on success, 2 for bad input or misuse (an input file missing, unreadable or malformed, a line\n"
    "that fails, a wrong option), 1 when good input could not be acted on (an output not written).";

}  // namespace minicade::app

#pragma once
// What `minicade play GAME` was given, shared by the games' own play functions. Each game adds
// one function here and one line to the dispatch in PlayCommand.cpp, in a file of its own.
#include <cstdint>
#include <string>

namespace minicade::app {

struct PlayArguments {
    std::string game;
    bool headless = false;
    double seconds = 60;
    // --seconds was given (a mode without a run length refuses it).
    bool secondsGiven = false;
    uint64_t seed = 1;
    bool bot = false;
    std::string record, replay;
    // A PNG to write of the game after `seconds` of game time, drawn offscreen.
    std::string screenshot;
    // Arena, headless: print the run's minutes (content/lab/MinuteSample.h) after the summary.
    bool minutes = false;
    // Ruler, headless: the answers to give, "2,1,3".
    std::string answers;
};

using PlayMode = int (*)(const PlayArguments&);
// `headless` when --headless was given or no display exists (said in the log), else `inWindow`.
int headlessOrWindow(const PlayArguments& a, PlayMode headless, PlayMode inWindow);

// The arena: headless with its summary line, or in the window.
int playArena(const PlayArguments& a);
// The tile game: headless with the bot and its summary line, or in the window.
int playTiles(const PlayArguments& a);
// The inventory screen, in the window only.
int playInventory(const PlayArguments& a);
// The ruler simulator: headless with the arena bot and the answers, or in the window.
int playRuler(const PlayArguments& a);
// The tap game: headless with the bot and its summary line, in the window, or a screenshot.
int playTap(const PlayArguments& a);
// The map editor, in the window only.
int playEditor(const PlayArguments& a);

}  // namespace minicade::app

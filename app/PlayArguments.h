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
    uint64_t seed = 1;
    bool bot = false;
    std::string record, replay;
};

// The arena: headless with its summary line, or in the window.
int playArena(const PlayArguments& a);
// The tile game: headless with the bot and its summary line, or in the window.
int playTiles(const PlayArguments& a);
// The inventory screen, in the window only.
int playInventory(const PlayArguments& a);

}  // namespace minicade::app

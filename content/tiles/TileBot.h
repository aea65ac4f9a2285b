#pragma once
// The tile bot: plays the levels in order, each by the solver's pick order, clicking the tiles
// through the engine's input as a player would. On some levels (chosen by the seed) it first
// makes one pick and takes it back with the undo. Headless, on the virtual clock.
#include <cstdint>
#include <string>
#include <vector>

#include "content/tiles/TileScene.h"

namespace minicade::content {

struct TileBotOptions {
    uint64_t seed = 1;
    TileSceneOptions scene;  // the bot plays in debug (undo without advert) and, by default, fights
};

struct TileBotSummary {
    uint64_t seed = 0;
    int levels = 0;
    std::vector<int> won, lost, skipped;  // level indices
    int picks = 0;
    int undoUses = 0;
    int fightDamage = 0;
    int errors = 0;  // error lines logged during the run

    std::string json() const;
};

TileBotSummary runTileBot(TileBotOptions options);

}  // namespace minicade::content

#pragma once
// The hint of a board in play: a free tile from which the game can still be won, found by the
// solver from the board and the bar as they stand. When the solver proves that no order wins
// any more, the hint says so; when its budget runs out first, it says that it found none, never
// that none exists.
#include <cstdint>

namespace minicade::ThreeTilesMatch {

class TileBoardModel;

struct TileHint {
    enum class Kind { Pick, NoWinningOrder, NotFound };
    Kind kind = Kind::NotFound;
    int tile = -1;  // with Pick: the model index of the tile to pick
};

// A smaller budget than the level tool's: the player waits for the hint within a frame.
inline constexpr uint64_t kHintBudget = 200'000;

TileHint findHint(const TileBoardModel& board, uint64_t budget = kHintBudget);

}  // namespace minicade::ThreeTilesMatch

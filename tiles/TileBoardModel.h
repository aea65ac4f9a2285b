#pragma once
// The rules of a tile board without an engine: which tiles cover which, what a pick frees, where
// a picked tile enters the bar, matches of three, win and loss. It follows the game manager step
// for step (a freed tile rises one layer; masks change only where a pick frees a tile), so that
// a pick order it finds wins the game too. The solver and the level tool play on it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "tiles/LevelText.h"
#include "tiles/TileLayout.h"

namespace minicade::ThreeTilesMatch {

class TileBoardModel {
public:
    enum class Outcome { Playing, Won, Lost };
    static constexpr int kBarCapacity = 7;

    struct ModelTile {
        Rect rect;
        int z = 0;
        int picture = 0;
        bool onBoard = true;
        bool masked = false;
        bool overlapped = true;
    };

    explicit TileBoardModel(const std::vector<TileLine>& level, Vec3 topLeft = kDefaultCardAreaTopLeft,
                            Vec2 tileSize = kTileSize);

    // Two tile rectangles share an area of positive size (edges that touch do not count).
    static bool covers(const Rect& a, const Rect& b);

    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const ModelTile& tile(int i) const { return tiles_[static_cast<size_t>(i)]; }
    bool pickable(int i) const;
    std::vector<int> pickableTiles() const;
    // Plays one pick; false (and nothing changes) for a tile that cannot be picked now or once
    // the game is over.
    bool pick(int i);
    bool lastPickMatched() const { return lastPickMatched_; }
    // Tile indices in the bar, left to right.
    const std::vector<int>& bar() const { return bar_; }
    int boardCount() const { return boardCount_; }
    Outcome outcome() const;
    // Everything that decides what can still happen: the tiles gone, raised and masked, and how
    // many of each picture wait in the bar (their order there changes nothing).
    std::string stateKey() const;
    // How many of the picture wait in the bar.
    int inBar(int picture) const;

private:
    bool anyAbove(int t, int exclude) const;
    void freeTilesUnder(int picked);
    int entryIndex(int picture) const;
    void matchThree(int picture);

    std::vector<ModelTile> tiles_;
    std::vector<int> bar_;
    int boardCount_ = 0;
    bool lastPickMatched_ = false;
};

const char* outcomeName(TileBoardModel::Outcome outcome);

}  // namespace minicade::ThreeTilesMatch

#pragma once
// The rules of a tile board, the one place that decides them for the scene, the solver, the
// level tool and the bot: which tiles cover which, what a pick frees (a freed tile rises one
// layer), where a picked tile enters the bar, matches of three, the undo of the newest pick still
// in the bar, the shuffle of the board's places, win and loss.
//
// The board has fixed places, one per level line; each tile stands on one of them (its own until
// a shuffle) at a height `z` that starts at its layer, and covers the place's rectangle. Tiles are
// counted by their level line.
#include <array>
#include <cstdint>
#include <memory>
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
        int place = 0;
        int z = 0;
        // What matching compares: tiles of one picture are equal.
        int picture = 0;
        bool onBoard = true;
        bool masked = false;
        bool overlapped = true;
        bool matched = false;
    };

    explicit TileBoardModel(const std::vector<TileLine>& level, Vec3 topLeft = kDefaultCardAreaTopLeft,
                            Vec2 tileSize = kTileSize, int barCapacity = kBarCapacity);

    // Two tile rectangles share an area of positive size (edges that touch do not count).
    static bool covers(const Rect& a, const Rect& b);

    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const ModelTile& tile(int i) const { return tiles_[static_cast<size_t>(i)]; }
    bool pickable(int i) const;
    std::vector<int> pickableTiles() const;
    // The bar position a pick of tile i would take: right of its equals, else the end.
    int entryIndex(int i) const;
    // Plays one pick; false (and nothing changes) for a tile that cannot be picked now or once
    // the game is over.
    bool pick(int i);
    bool lastPickMatched() const { return lastPickMatched_; }
    // The three tiles the last pick matched, in their bar order; valid when lastPickMatched().
    const std::array<int, 3>& lastMatch() const { return lastMatch_; }
    // Tile indices in the bar, left to right.
    const std::vector<int>& bar() const { return bar_; }
    int boardCount() const { return boardCount_; }
    int barCapacity() const { return barCapacity_; }
    Outcome outcome() const;

    // --- undo
    // The solver's boards never take a pick back and skip the bookkeeping.
    void keepUndoHistory(bool on);
    bool canUndo() const { return !history_.empty(); }
    // Takes back the newest pick still in the bar: the tile returns to its place, the tiles that
    // pick freed sink back under it, and every mask is worked out again from the board. Returns
    // the tile, or -1 when there is nothing to take back.
    int undo();

    // --- shuffle
    // The tiles on the board, in index order.
    std::vector<int> boardTiles() const;
    // Board tile k (of boardTiles()) takes the place and height of board tile order[k]; every
    // board tile is judged afresh and the undo history is dropped, since its places are gone.
    void shuffle(const std::vector<size_t>& order);

    // Every board tile is masked exactly when a tile lies above it.
    void recomputeMasks();
    // A 64-bit digest of everything that decides what can still happen: the tiles gone, raised
    // and masked, and how many of each picture wait in the bar (their order there changes nothing).
    uint64_t stateHash() const;
    // The tiles whose rectangles share an area with tile i's, whatever their heights.
    const std::vector<int>& overlapping(int i) const { return (*overlaps_)[static_cast<size_t>(i)]; }
    // How many of the picture wait in the bar.
    int inBar(int picture) const;

private:
    // One pick that an undo may take back, with the tiles it freed (freedLog_[freedBegin ...]).
    struct PickRecord {
        int tile = 0;
        int freedBegin = 0;
    };

    ModelTile& at(int i) { return tiles_[static_cast<size_t>(i)]; }
    bool anyAbove(int t, int exclude) const;
    void freeTilesUnder(int picked);
    void matchThree(int picture);
    void forgetUndoOf(const std::array<int, 3>& matched);
    void findOverlaps();

    std::vector<ModelTile> tiles_;
    // Which tiles overlap changes only with a shuffle; copies of a board share it.
    std::shared_ptr<const std::vector<std::vector<int>>> overlaps_;
    std::vector<int> bar_;
    int boardCount_ = 0;
    int barCapacity_ = kBarCapacity;
    bool lastPickMatched_ = false;
    std::array<int, 3> lastMatch_{-1, -1, -1};
    bool keepHistory_ = true;
    std::vector<PickRecord> history_;
    std::vector<int> freedLog_;
};

const char* outcomeName(TileBoardModel::Outcome outcome);

}  // namespace minicade::ThreeTilesMatch

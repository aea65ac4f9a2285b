/*
 * Plays a tile board as plain data: the constructor lays out the level's tiles, works out which
 * rectangles overlap and masks the covered ones. A pick records itself, frees tiles below, moves
 * its tile from the board to the bar and removes a completed three; win or loss is worked out from
 * the board count and the bar when asked. Undo depends on history_ and freedLog_ staying in step:
 * each record owns the log entries from its freedBegin up to the next record's.
 */
#include "tiles/TileBoardModel.h"

#include <algorithm>

namespace minicade::ThreeTilesMatch {

namespace {
// Tiles that meet edge to edge, up to rounding, do not cover each other.
constexpr float kEdgeMargin = 1e-4f;
}  // namespace

TileBoardModel::TileBoardModel(const std::vector<TileLine>& level, Vec3 topLeft, Vec2 tileSize, int barCapacity)
    : barCapacity_(barCapacity) {
    tiles_.reserve(level.size());
    for (const TileLine& line : level) {
        Vec3 p = tilePosition(topLeft, line.column, line.row, line.layer);
        ModelTile t;
        t.rect = tileRect({p.x, p.y}, tileSize);
        // Taken before push_back, so a tile's first place equals its own index.
        t.place = static_cast<int>(tiles_.size());
        t.z = line.layer;
        t.picture = line.picture;
        tiles_.push_back(t);
    }
    boardCount_ = tileCount();
    findOverlaps();
    recomputeMasks();
}

void TileBoardModel::findOverlaps() {
    auto lists = std::make_shared<std::vector<std::vector<int>>>(tiles_.size());
    // Each pair is tested once and entered in both lists, whatever the heights; anyAbove()
    // compares those later, so picked or raised tiles need no new lists.
    for (int a = 0; a < tileCount(); ++a)
        for (int b = a + 1; b < tileCount(); ++b)
            if (covers(tile(a).rect, tile(b).rect)) {
                (*lists)[static_cast<size_t>(a)].push_back(b);
                (*lists)[static_cast<size_t>(b)].push_back(a);
            }
    // The pointer is replaced and the old lists are left alone, so board copies that still share
    // them are not affected.
    overlaps_ = std::move(lists);
}

bool TileBoardModel::covers(const Rect& a, const Rect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Both spans must exceed 0.0002, so neighbours that overlap by 0.0001 through rounding do not
    // cover each other.
    return w > 2 * kEdgeMargin && h > 2 * kEdgeMargin;
}

bool TileBoardModel::anyAbove(int t, int exclude) const {
    const ModelTile& me = tile(t);
    for (int u : overlapping(t)) {
        const ModelTile& other = tile(u);
        // Strictly higher: a tile raised from layer 0 to 1 is not covered by a neighbour at 1.
        if (u != exclude && other.onBoard && other.z > me.z) return true;
    }
    return false;
}

void TileBoardModel::recomputeMasks() {
    for (int i = 0; i < tileCount(); ++i) at(i).masked = tile(i).onBoard && anyAbove(i, -1);
}

bool TileBoardModel::pickable(int i) const {
    if (i < 0 || i >= tileCount() || outcome() != Outcome::Playing) return false;
    const ModelTile& t = tile(i);
    return t.onBoard && !t.masked;
}

std::vector<int> TileBoardModel::pickableTiles() const {
    std::vector<int> out;
    for (int i = 0; i < tileCount(); ++i)
        if (pickable(i)) out.push_back(i);
    return out;
}

// Tiles under the picked one that nothing else covers rise one layer and lose their mask.
void TileBoardModel::freeTilesUnder(int picked) {
    const ModelTile& p = tile(picked);
    for (int t : overlapping(picked)) {
        ModelTile& other = at(t);
        if (!other.onBoard) continue;
        // The picked tile is still on the board at this point, so the test must leave it out. A
        // tile under two others stays where it is until the second one goes.
        if (other.z < p.z && !anyAbove(t, picked)) {
            other.overlapped = false;
            other.z += 1;
            if (keepHistory_) freedLog_.push_back(t);
        }
        if (!other.overlapped) other.masked = false;
    }
}

// With pictures A, B, B, C in the bar, another B finds its last equal at 2 and enters at 3, while
// a D enters at 4.
int TileBoardModel::entryIndex(int i) const {
    const int picture = tile(i).picture;
    int last = -1;
    for (size_t k = 0; k < bar_.size(); ++k)
        if (tile(bar_[k]).picture == picture) last = static_cast<int>(k);
    return last >= 0 ? last + 1 : static_cast<int>(bar_.size());
}

// Equal tiles stand together and a group never grows past three, so the three are the group.
void TileBoardModel::matchThree(int picture) {
    if (inBar(picture) < 3) return;
    int found = 0;
    for (int t : bar_)
        if (tile(t).picture == picture && found < 3) lastMatch_[static_cast<size_t>(found++)] = t;
    for (int t : lastMatch_) at(t).matched = true;
    std::erase_if(bar_, [&](int t) { return tile(t).picture == picture; });
    lastPickMatched_ = true;
    forgetUndoOf(lastMatch_);
}

bool TileBoardModel::pick(int i) {
    if (!pickable(i)) return false;
    lastPickMatched_ = false;
    // Recorded before anything is freed, so freedBegin is the index of the first log entry this
    // pick may add.
    if (keepHistory_) history_.push_back({i, static_cast<int>(freedLog_.size())});
    freeTilesUnder(i);
    const int entry = entryIndex(i);
    ModelTile& t = at(i);
    bar_.insert(bar_.begin() + entry, i);
    t.onBoard = false;
    --boardCount_;
    // Matching comes before pick() returns, so with a capacity of 7 a seventh tile that completes
    // a three leaves four in the bar and play goes on.
    matchThree(t.picture);
    return true;
}

int TileBoardModel::inBar(int picture) const {
    return static_cast<int>(std::count_if(bar_.begin(), bar_.end(), [&](int t) { return tile(t).picture == picture; }));
}

TileBoardModel::Outcome TileBoardModel::outcome() const {
    if (boardCount_ == 0 && bar_.empty()) return Outcome::Won;
    if (static_cast<int>(bar_.size()) >= barCapacity_) return Outcome::Lost;
    return Outcome::Playing;
}

// ---------------------------------------------------------------- undo

void TileBoardModel::keepUndoHistory(bool on) {
    keepHistory_ = on;
    if (!on) {
        history_.clear();
        freedLog_.clear();
    }
}

// Matched tiles never come back: their picks leave the history, the tiles they freed stay freed.
void TileBoardModel::forgetUndoOf(const std::array<int, 3>& matched) {
    // Goes from newest to oldest, so erasing a record leaves the indices still to visit valid.
    // With freedBegin values 0, 2, 3, dropping the middle record erases log entry 2 and moves the
    // last record's start to 2.
    for (size_t k = history_.size(); k-- > 0;) {
        if (std::find(matched.begin(), matched.end(), history_[k].tile) == matched.end()) continue;
        const int begin = history_[k].freedBegin;
        const int end = k + 1 < history_.size() ? history_[k + 1].freedBegin : static_cast<int>(freedLog_.size());
        freedLog_.erase(freedLog_.begin() + begin, freedLog_.begin() + end);
        for (size_t later = k + 1; later < history_.size(); ++later) history_[later].freedBegin -= end - begin;
        history_.erase(history_.begin() + static_cast<long>(k));
    }
}

int TileBoardModel::undo() {
    if (history_.empty()) return -1;
    // The outcome is not checked, so the pick that filled the bar can be taken back: seven tiles
    // become six and the board is Playing again.
    const PickRecord record = history_.back();
    history_.pop_back();
    // The tiles this pick freed rose one layer; with the picked tile back on them they sink again.
    for (size_t k = static_cast<size_t>(record.freedBegin); k < freedLog_.size(); ++k) {
        ModelTile& freed = at(freedLog_[k]);
        // A freed tile picked later and still in the bar has a newer record and is undone first,
        // so one off the board here has been matched.
        if (!freed.onBoard) continue;
        freed.z -= 1;
        freed.overlapped = true;
    }
    freedLog_.resize(static_cast<size_t>(record.freedBegin));
    std::erase(bar_, record.tile);
    at(record.tile).onBoard = true;
    ++boardCount_;
    lastPickMatched_ = false;
    recomputeMasks();
    return record.tile;
}

// ---------------------------------------------------------------- shuffle

std::vector<int> TileBoardModel::boardTiles() const {
    std::vector<int> out;
    for (int i = 0; i < tileCount(); ++i)
        if (tile(i).onBoard) out.push_back(i);
    return out;
}

void TileBoardModel::shuffle(const std::vector<size_t>& order) {
    const std::vector<int> board = boardTiles();
    // The order must be a permutation of 0 to size - 1. Only its length is compared here, and a
    // mismatch changes nothing.
    if (order.size() != board.size()) return;
    struct Spot {
        Rect rect;
        int place, z;
    };
    std::vector<Spot> spots;
    spots.reserve(board.size());
    // Copied first because the loop below overwrites the tiles. With order 2, 0, 1 the first board
    // tile takes the third one's spot.
    for (int t : board) spots.push_back({tile(t).rect, tile(t).place, tile(t).z});
    for (size_t k = 0; k < board.size(); ++k) {
        ModelTile& t = at(board[k]);
        const Spot& spot = spots[order[k]];
        t.rect = spot.rect;
        t.place = spot.place;
        t.z = spot.z;
        t.overlapped = true;
    }
    history_.clear();
    freedLog_.clear();
    findOverlaps();
    recomputeMasks();
}

// ---------------------------------------------------------------- state

namespace {
// Every step can be inverted modulo 2^64, so different inputs give different outputs.
uint64_t mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

// Each tile's state and each bar entry's picture are mixed on their own and combined by sums,
// which do not depend on the order of the bar.
uint64_t TileBoardModel::stateHash() const {
    uint64_t h = 0;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const ModelTile& t = tiles_[i];
        // The height takes 32 bits above two flag bits, and the index starts at bit 34, clear of
        // both. Casting z to 32 bits first keeps a negative height out of the index.
        const uint64_t state = !t.onBoard ? 0xffffffffull
                                          : (t.masked ? 1u : 0u) | (t.overlapped ? 2u : 0u) |
                                                (static_cast<uint64_t>(static_cast<uint32_t>(t.z)) << 2);
        h += mix((static_cast<uint64_t>(i) << 34) ^ state);
    }
    // A sum counts repeats: two equal pictures add their value twice, where an exclusive or would
    // cancel them.
    for (int b : bar_) h += mix(0xba5e000000000000ull ^ static_cast<uint64_t>(static_cast<uint32_t>(tile(b).picture)));
    return h;
}

const char* outcomeName(TileBoardModel::Outcome outcome) {
    switch (outcome) {
        case TileBoardModel::Outcome::Won: return "won";
        case TileBoardModel::Outcome::Lost: return "lost";
        case TileBoardModel::Outcome::Playing: break;
    }
    return "playing";
}

}  // namespace minicade::ThreeTilesMatch

/*
 * Plays a tile level on plain data, so that pick orders can be tried without a scene. The
 * constructor lays out the tiles and works out the first masks; after that pick() is the only way
 * the state changes. A pick frees the tiles beneath, moves the tile into the bar and removes a
 * match, in that order. The bar holds indices into tiles_, which keeps its size and order
 * throughout.
 */
#include "tiles/TileBoardModel.h"

#include <algorithm>

namespace minicade::ThreeTilesMatch {

namespace {
// The engine's area test shrinks the asked rectangle by this much on every side, so tiles that
// meet edge to edge (up to rounding) do not cover each other; the model uses the same margin.
constexpr float kEdgeMargin = 1e-4f;
}  // namespace

TileBoardModel::TileBoardModel(const std::vector<TileLine>& level, Vec3 topLeft, Vec2 tileSize) {
    tiles_.reserve(level.size());
    for (const TileLine& line : level) {
        Vec3 p = tilePosition(topLeft, line.column, line.row, line.layer);
        tiles_.push_back({tileRect({p.x, p.y}, tileSize), line.layer, line.picture});
    }
    boardCount_ = tileCount();
    // Needs all tiles in place, since a later one may cover an earlier one. The -1 excludes
    // nothing.
    for (int i = 0; i < tileCount(); ++i) tiles_[static_cast<size_t>(i)].masked = anyAbove(i, -1);
}

bool TileBoardModel::covers(const Rect& a, const Rect& b) {
    // Negative when the rectangles lie apart. Tiles of width 1 at x = 0 and x = 1 give 0, so they
    // only touch; at 0 and 0.5 they share 0.5.
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 2 * kEdgeMargin && h > 2 * kEdgeMargin;
}

bool TileBoardModel::anyAbove(int t, int exclude) const {
    const ModelTile& me = tiles_[static_cast<size_t>(t)];
    for (int u = 0; u < tileCount(); ++u) {
        const ModelTile& other = tiles_[static_cast<size_t>(u)];
        if (u == t || u == exclude || !other.onBoard) continue;
        if (other.z > me.z && covers(me.rect, other.rect)) return true;
    }
    return false;
}

bool TileBoardModel::pickable(int i) const {
    // Once the game is won or lost no tile is pickable, which is also how pick() refuses to go on.
    if (i < 0 || i >= tileCount() || outcome() != Outcome::Playing) return false;
    const ModelTile& t = tiles_[static_cast<size_t>(i)];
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
    const ModelTile& p = tiles_[static_cast<size_t>(picked)];
    for (int t = 0; t < tileCount(); ++t) {
        ModelTile& other = tiles_[static_cast<size_t>(t)];
        if (t == picked || !other.onBoard || !covers(p.rect, other.rect)) continue;
        // The picked tile is still on the board at this point, so it has to be excluded by index.
        if (other.z < p.z && !anyAbove(t, picked)) {
            other.overlapped = false;
            other.z += 1;
        }
        if (!other.overlapped) other.masked = false;
    }
}

int TileBoardModel::entryIndex(int picture) const {
    int last = -1;
    for (size_t i = 0; i < bar_.size(); ++i)
        if (tiles_[static_cast<size_t>(bar_[i])].picture == picture) last = static_cast<int>(i);
    return last >= 0 ? last + 1 : static_cast<int>(bar_.size());
}

void TileBoardModel::matchThree(int picture) {
    if (inBar(picture) < 3) return;
    // Runs after every pick, so a picture never gets past three and this removes exactly one
    // match.
    std::erase_if(bar_, [&](int t) { return tiles_[static_cast<size_t>(t)].picture == picture; });
    lastPickMatched_ = true;
}

bool TileBoardModel::pick(int i) {
    if (!pickable(i)) return false;
    lastPickMatched_ = false;
    freeTilesUnder(i);
    ModelTile& t = tiles_[static_cast<size_t>(i)];
    // The entry index is taken from the bar before the insert, behind the last equal picture.
    bar_.insert(bar_.begin() + entryIndex(t.picture), i);
    t.onBoard = false;
    --boardCount_;
    matchThree(t.picture);
    return true;
}

int TileBoardModel::inBar(int picture) const {
    return static_cast<int>(std::count_if(bar_.begin(), bar_.end(), [&](int t) {
        return tiles_[static_cast<size_t>(t)].picture == picture;
    }));
}

TileBoardModel::Outcome TileBoardModel::outcome() const {
    // An empty level counts as won from the start.
    if (boardCount_ == 0 && bar_.empty()) return Outcome::Won;
    if (static_cast<int>(bar_.size()) >= kBarCapacity) return Outcome::Lost;
    return Outcome::Playing;
}

std::string TileBoardModel::stateKey() const {
    std::string key;
    key.reserve(tiles_.size() + bar_.size() + 1);
    // One byte per tile: on the board, masked, and how far it rose (at most once per pick).
    for (const ModelTile& t : tiles_) {
        if (!t.onBoard) {
            key.push_back('\xff');
            continue;
        }
        // A tile on the board takes two bytes, its flags (0 to 3) and the low byte of its z, so it
        // cannot be confused with the single 0xff of a tile that is gone.
        key.push_back(static_cast<char>((t.masked ? 1 : 0) | (t.overlapped ? 2 : 0)));
        key.push_back(static_cast<char>(t.z & 0xff));
    }
    std::vector<int> pictures;
    for (int b : bar_) pictures.push_back(tiles_[static_cast<size_t>(b)].picture);
    // Sorted, so bars with the same pictures in another order share a key: 5, 2, 5 and 2, 5, 5
    // both give "|2,5,5,".
    std::sort(pictures.begin(), pictures.end());
    key.push_back('|');
    for (int p : pictures) key.append(std::to_string(p)).push_back(',');
    return key;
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

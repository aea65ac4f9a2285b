/*
 * Stores tiles by cell, keeps a rectangle around them and converts between cells and world
 * positions. The bounds grow as tiles are set but shrink only in compressBounds, while the
 * revision counter rises when tiles or the cell size change.
 */
#include "platform/tilemap/Tilemap.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace minicade {

void Tilemap::cellSize(Vec2 size) {
    // Written as negated comparisons so that NaN is rejected too; worldToCell divides by these
    // sizes.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::warning("tile map '{0}': cell size ({1}, {2}) ignored", name(), size.x, size.y);
        return;
    }
    cellSize_ = size;
    ++revision_;
}

TileRef Tilemap::getTile(Vec2i cell) const {
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? nullptr : it->second;
}

void Tilemap::setTile(Vec2i cell, TileRef tile) {
    if (!tile) {
        // Clearing a cell that was already empty does not count as a change.
        if (tiles_.erase(cell)) ++revision_;
        return;
    }
    // Cells at the very ends of int would make an upper bound that does not fit.
    if (cell.x == INT_MAX || cell.y == INT_MAX) {
        Log::warning("tile map '{0}': cell ({1}, {2}) is out of range", name(), cell.x, cell.y);
        return;
    }
    tiles_[cell] = std::move(tile);
    ++revision_;
    // The first tile sets the bounds outright; merging with an empty rectangle could stretch them
    // to its corners. Upper bounds are exclusive: cell (5, 7) gives 5, 7 to 6, 8.
    if (bounds_.empty() && tiles_.size() == 1) {
        bounds_ = {cell.x, cell.y, cell.x + 1, cell.y + 1};
        return;
    }
    bounds_.xMin = std::min(bounds_.xMin, cell.x);
    bounds_.yMin = std::min(bounds_.yMin, cell.y);
    bounds_.xMax = std::max(bounds_.xMax, cell.x + 1);
    bounds_.yMax = std::max(bounds_.yMax, cell.y + 1);
}

void Tilemap::clearAllTiles() {
    if (tiles_.empty()) return;
    tiles_.clear();
    ++revision_;
}

void Tilemap::compressBounds() {
    if (tiles_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts inside out, so the first cell visited replaces all four sides.
    CellBounds b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto& [cell, tile] : tiles_) {
        b.xMin = std::min(b.xMin, cell.x);
        b.yMin = std::min(b.yMin, cell.y);
        b.xMax = std::max(b.xMax, cell.x + 1);
        b.yMax = std::max(b.yMax, cell.y + 1);
    }
    bounds_ = b;
}

// `visit` must not set or clear tiles of this map, since the loop is iterating over them.
void Tilemap::forEachTile(const std::function<void(Vec2i, const Tile&)>& visit) const {
    for (auto& [cell, tile] : tiles_) visit(cell, *tile);
}

Vec3 Tilemap::cellToWorld(Vec2i cell) const { return transform().transformPoint(Vec3(cellToLocal(cell))); }

Vec3 Tilemap::cellCenterWorld(Vec2i cell) const {
    Vec2 local = cellToLocal(cell) + Vec2{cellSize_.x / 2, cellSize_.y / 2};
    return transform().transformPoint(Vec3(local));
}

Vec2i Tilemap::worldToCell(Vec3 world) const {
    Vec3 local = transform().inverseTransformPoint(world);
    auto toCell = [](float v) {
        // Floor, not a cast, so negative positions land in the right cell: -0.5 with a width of 2
        // gives -0.25 and cell -1, not 0.
        double f = std::floor(static_cast<double>(v));
        // Limits the result to what int holds, with NaN going to INT_MIN. The top is INT_MAX - 1,
        // the last cell setTile accepts.
        if (!(f >= INT_MIN)) return INT_MIN;
        if (!(f <= INT_MAX - 1)) return INT_MAX - 1;
        return static_cast<int>(f);
    };
    return {toCell(local.x / cellSize_.x), toCell(local.y / cellSize_.y)};
}

}  // namespace minicade

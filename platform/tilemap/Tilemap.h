#pragma once
// A grid of cells on its object, each holding a tile or nothing. Cell (x, y) covers the rectangle
// from (x, y) to (x + 1, y + 1) times `cellSize` in the object's space, so with the object at
// the origin and cells of 1 x 1 the cell's lower-left corner is the point (x, y).
//
// The cell bounds grow as tiles are set and are not shrunk by clearing tiles, until
// compressBounds() fits them to the tiles present. Upper ends are exclusive.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/tilemap/Tile.h"

namespace minicade {

struct CellBounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // xMax and yMax are one past the last cell
    constexpr int width() const { return xMax - xMin; }
    constexpr int height() const { return yMax - yMin; }
    constexpr bool empty() const { return width() <= 0 || height() <= 0; }
    constexpr bool contains(Vec2i c) const { return c.x >= xMin && c.x < xMax && c.y >= yMin && c.y < yMax; }
    constexpr bool operator==(const CellBounds&) const = default;
};

struct CellHash {
    size_t operator()(Vec2i c) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                     static_cast<uint32_t>(c.y));
    }
};

class Tilemap : public Component {
public:
    Vec2 cellSize() const { return cellSize_; }
    // Ignored (with a log line) unless both sides are positive.
    void cellSize(Vec2 size);

    CellBounds cellBounds() const { return bounds_; }
    void compressBounds();

    bool hasTile(Vec2i cell) const { return tiles_.contains(cell); }
    TileRef getTile(Vec2i cell) const;
    // A null tile clears the cell.
    void setTile(Vec2i cell, TileRef tile);
    void clearAllTiles();
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    // Every cell with a tile, in no particular order.
    void forEachTile(const std::function<void(Vec2i, const Tile&)>& visit) const;

    // The cell's lower-left corner in the world.
    Vec3 cellToWorld(Vec2i cell) const;
    Vec3 cellCenterWorld(Vec2i cell) const;
    // The cell that holds the world point (points on a cell's lower or left edge belong to it).
    Vec2i worldToCell(Vec3 world) const;
    Vec2 cellToLocal(Vec2i cell) const { return {cell.x * cellSize_.x, cell.y * cellSize_.y}; }

    // Changes with every change to the tiles, for whoever draws or collides with them.
    uint64_t revision() const { return revision_; }

private:
    std::unordered_map<Vec2i, TileRef, CellHash> tiles_;
    CellBounds bounds_;
    Vec2 cellSize_{1, 1};
    uint64_t revision_ = 0;
};

}  // namespace minicade

/*
 * Builds a tile map's collision shapes as one box per unbroken horizontal run of filled cells,
 * which keeps the shape count well below the tile count on wide floors.
 */
#include "platform/tilemap/TilemapCollider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/tilemap/Tilemap.h"

namespace minicade {

Tilemap* TilemapCollider::tilemap() const {
    if (!tilemap_) tilemap_ = gameObject().component<Tilemap>();
    return tilemap_.get();
}

uint64_t TilemapCollider::shapeRevision() const {
    Tilemap* map = tilemap();
    // The + 1 keeps 0 for an object without a map, so a new map at revision 0 still shows up as a
    // change.
    return map ? map->revision() + 1 : 0;
}

void TilemapCollider::buildShapes(Vec2 scale, ShapeList& out) const {
    Tilemap* map = tilemap();
    if (!map) return;
    std::vector<Vec2i> cells;
    cells.reserve(static_cast<size_t>(map->tileCount()));
    map->forEachTile([&](Vec2i cell, const Tile&) { cells.push_back(cell); });
    // forEachTile() gives no order, and the run scan below needs neighbours in a row to be
    // adjacent.
    std::sort(cells.begin(), cells.end(), [](Vec2i a, Vec2i b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    Vec2 cell = map->cellSize();
    auto addRun = [&](Vec2i first, int length) {
        Vec2 lo{first.x * cell.x + offset().x, first.y * cell.y + offset().y};
        Vec2 hi{lo.x + length * cell.x, lo.y + cell.y};
        Vec2 a{lo.x * scale.x, lo.y * scale.y}, b{hi.x * scale.x, hi.y * scale.y};
        if (auto box = LocalShape::box((a + b) / 2, (b - a) / 2)) out.push_back(*box);
    };
    for (size_t i = 0; i < cells.size();) {
        // A row with cells at x = 2, 3, 4 and 7 gives a run of length 3 from 2 and one of length 1
        // from 7.
        size_t j = i + 1;
        while (j < cells.size() && cells[j].y == cells[i].y && cells[j].x == cells[j - 1].x + 1) ++j;
        addRun(cells[i], static_cast<int>(j - i));
        i = j;
    }
}

}  // namespace minicade

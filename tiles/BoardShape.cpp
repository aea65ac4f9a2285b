#include "tiles/BoardShape.h"

#include <algorithm>
#include <cmath>

namespace minicade::ThreeTilesMatch {

namespace {

struct Grid {
    int width = 0, height = 0;
    ShapeKind kind = ShapeKind::Rectangle;
    bool narrowing = true;  // layers draw in every two layers, a pyramid; else they stand as towers
};

// Whether cell (x, y) of a w x h grid belongs to the shape; every test is symmetric in both axes.
bool inShape(ShapeKind kind, int x, int y, int w, int h) {
    const float cx = static_cast<float>(w - 1) / 2, cy = static_cast<float>(h - 1) / 2;
    const float dx = std::abs(static_cast<float>(x) - cx), dy = std::abs(static_cast<float>(y) - cy);
    switch (kind) {
        case ShapeKind::Rectangle: return true;
        case ShapeKind::Diamond: return dx / (cx + 1) + dy / (cy + 1) <= 1.001f;
        case ShapeKind::Cross: return dx <= std::max(0.5f, cx / 2) || dy <= std::max(0.5f, cy / 2);
        case ShapeKind::Ring: return w < 4 || h < 4 || dx > cx - 1.5f || dy > cy - 1.5f || (dx < 0.6f && dy < 0.6f);
    }
    return true;
}

// Layer L: even layers sit over the bottom grid's cells, odd ones between them (one column and
// one row off); narrowing, both shrink by one cell on each side every two layers.
std::vector<Seat> layerSeats(const Grid& g, int layer) {
    const bool between = layer % 2 == 1;
    const int inset = g.narrowing ? layer / 2 : 0;
    const int w = g.width - 2 * inset - (between ? 1 : 0);
    const int h = g.height - 2 * inset - (between ? 1 : 0);
    std::vector<Seat> seats;
    if (w <= 0 || h <= 0) return seats;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inShape(g.kind, x, y, w, h)) {
                const float off = static_cast<float>(2 * inset + (between ? 1 : 0));
                seats.push_back({off + 2.f * static_cast<float>(x), off + 2.f * static_cast<float>(y), layer});
            }
    return seats;
}

size_t capacity(const Grid& g, int layers) {
    size_t n = 0;
    for (int l = 0; l < layers; ++l) n += layerSeats(g, l).size();
    return n;
}

// Mirrored groups of a layer's seats (1, 2 or 4 seats), nearest the middle first.
std::vector<std::vector<Seat>> mirroredGroups(const std::vector<Seat>& seats, const Grid& g) {
    const float cx = static_cast<float>(2 * (g.width - 1)) / 2, cy = static_cast<float>(2 * (g.height - 1)) / 2;
    std::vector<std::vector<Seat>> groups;
    std::vector<bool> used(seats.size(), false);
    auto find = [&](float c, float r) {
        for (size_t i = 0; i < seats.size(); ++i)
            if (!used[i] && std::abs(seats[i].column - c) < 0.01f && std::abs(seats[i].row - r) < 0.01f) return static_cast<int>(i);
        return -1;
    };
    for (size_t i = 0; i < seats.size(); ++i) {
        if (used[i]) continue;
        std::vector<Seat> group;
        for (auto [c, r] : {std::pair{seats[i].column, seats[i].row}, {2 * cx - seats[i].column, seats[i].row},
                            {seats[i].column, 2 * cy - seats[i].row}, {2 * cx - seats[i].column, 2 * cy - seats[i].row}}) {
            int k = find(c, r);
            if (k < 0) continue;
            used[static_cast<size_t>(k)] = true;
            group.push_back(seats[static_cast<size_t>(k)]);
        }
        groups.push_back(group);
    }
    auto distance = [&](const std::vector<Seat>& s) { return std::abs(s[0].column - cx) + std::abs(s[0].row - cy); };
    std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    return groups;
}

// The layer that reaches the count: whole mirrored groups from the middle out while they fit,
// then pairs mirrored left to right, then single seats, so that what cannot be mirrored both ways
// is at least mirrored left to right.
void fillFromTheMiddle(const std::vector<std::vector<Seat>>& groups, size_t tiles, std::vector<Seat>& seats) {
    std::vector<std::vector<Seat>> rest;
    for (const std::vector<Seat>& group : groups) {
        if (seats.size() + group.size() <= tiles) seats.insert(seats.end(), group.begin(), group.end());
        else rest.push_back(group);
    }
    std::vector<Seat> singles;
    for (const std::vector<Seat>& group : rest) {
        std::vector<Seat> left = group;
        while (left.size() >= 2 && seats.size() + 2 <= tiles) {
            auto pair = std::find_if(left.begin() + 1, left.end(), [&](const Seat& s) { return s.row == left[0].row; });
            if (pair == left.end()) break;
            seats.push_back(left[0]);
            seats.push_back(*pair);
            left.erase(pair);
            left.erase(left.begin());
        }
        singles.insert(singles.end(), left.begin(), left.end());
    }
    for (const Seat& s : singles)
        if (seats.size() < tiles) seats.push_back(s);
}

// The smallest grid, about five wide for three high, whose layers hold the tiles: a narrowing
// pile of the drawn shape, else towers of it, else towers of the whole grid.
Grid gridFor(int tiles, int layers, ShapeKind kind) {
    for (Grid form : {Grid{0, 0, kind, true}, Grid{0, 0, kind, false}, Grid{0, 0, ShapeKind::Rectangle, false}})
        for (int h = 2; h <= kMaxGridHeight; ++h) {
            Grid g = form;
            g.height = h;
            g.width = std::min(kMaxGridWidth, std::max(2, (5 * h + 1) / 3));
            if (capacity(g, layers) >= static_cast<size_t>(tiles)) return g;
        }
    return Grid{kMaxGridWidth, kMaxGridHeight, ShapeKind::Rectangle, false};
}

}  // namespace

const char* shapeName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::Rectangle: return "rectangle";
        case ShapeKind::Diamond: return "diamond";
        case ShapeKind::Cross: return "cross";
        case ShapeKind::Ring: return "ring";
    }
    return "rectangle";
}

std::vector<Seat> boardShape(int tiles, int layers, Random& random) {
    const ShapeKind kind = static_cast<ShapeKind>(random.range(0, 4));
    const Grid g = gridFor(tiles, layers, kind);
    if (capacity(g, layers) < static_cast<size_t>(tiles)) return {};
    std::vector<Seat> seats;
    for (int l = 0; l < layers && static_cast<int>(seats.size()) < tiles; ++l) {
        std::vector<Seat> layer = layerSeats(g, l);
        if (seats.size() + layer.size() <= static_cast<size_t>(tiles)) {
            seats.insert(seats.end(), layer.begin(), layer.end());
            continue;
        }
        fillFromTheMiddle(mirroredGroups(layer, g), static_cast<size_t>(tiles), seats);
    }
    return seats;
}

}  // namespace minicade::ThreeTilesMatch

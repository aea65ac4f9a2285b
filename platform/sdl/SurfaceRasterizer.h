#pragma once
// Draws world quads straight into a software surface (RGBA32), in their order, each texel
// tinted and alpha-blended over what is there, as the renderer's blended copies would.
// The area is cut into tiles of 64 x 64 pixels, each drawn on its own from the quads that touch
// it, so that its pixels stay in the cache, and the quads are taken front to back: a pixel that
// an opaque texel has settled is never looked at again for the quads beneath, and a quad all of
// whose pixels are settled is skipped whole. Where every quad of a tile is made of opaque and
// clear texels only, that one pass draws the tile; otherwise it only marks the topmost opaque
// quad of each pixel, and a second pass paints back to front whatever lies at or above it.
// Either way the picture is the one painting every quad in order would give. The tiles are
// shared out among a few threads; each pixel belongs to one tile, so none waits on another.
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Workers.h"
#include "platform/sdl/QuadSpans.h"
#include "platform/sdl/WorldQuad.h"

namespace minicade::window {

class SurfaceRasterizer {
public:
    static constexpr int kTile = 64;

    // `workers` share the tiles out; they must outlive this.
    explicit SurfaceRasterizer(Workers& workers);

    // `area`: the game's rectangle on the surface, filled with `background` first; quads are in
    // its pixels. Returns how many quads were hidden everywhere and so never painted.
    int draw(SDL_Surface* surface, SDL_Rect area, SDL_Color background, std::span<const WorldQuad> quads);

private:
    struct Tile {
        SDL_Rect rect;
        uint32_t* pixels;  // the tile's top-left pixel on the surface
        int pitch;         // in pixels
    };
    // What one thread works with while it draws a tile.
    struct Scratch {
        // Per row of the tile, a bit per pixel: settled by an opaque texel (pixels beyond the
        // area count as settled).
        uint64_t settled[kTile] = {};
        // Per pixel of the tile, for the two-pass tiles: the topmost quad with an opaque texel there.
        std::vector<int32_t> topOpaque;
        std::vector<uint8_t> marked;  // per entry of the tile's list: found unsettled by the first pass
        std::vector<uint8_t> shown;   // per quad: painted in some tile of this thread's
    };
    void sortIntoTiles();
    void drawTile(int index, Scratch& scratch);
    // A tile of opaque-or-clear quads: the first opaque texel a pixel meets, front to back, is its colour.
    void settleFrontToBack(const Tile& tile, std::span<const int32_t> list, Scratch& scratch);
    // A tile with other quads: marks each pixel's topmost opaque quad, then paints back to front.
    void markThenPaint(const Tile& tile, std::span<const int32_t> list, Scratch& scratch);

    // The frame being drawn.
    int width_ = 0, height_ = 0, tilesWide_ = 0, tilesHigh_ = 0, pitch_ = 0;
    uint32_t* origin_ = nullptr;  // the area's top-left pixel
    uint32_t background_ = 0;
    std::span<const WorldQuad> quads_;
    std::vector<QuadRaster> rasters_;  // per quad
    // Per quad, the tiles its box touches: columns and rows first .. last, inclusive (none when
    // the first row is past the last).
    struct TileSpan {
        int16_t column0, column1, row0, row1;
    };
    std::vector<TileSpan> tileSpans_;
    // The quads touching each tile, in drawing order: tile t of row r is
    // rowEntries_[r][tileStart_[t] .. tileStart_[t] + tileCount_[t]). Kept from frame to frame;
    // a row's total varies less than a tile's, so its list seldom grows.
    std::vector<std::vector<int32_t>> rowEntries_;
    std::vector<uint32_t> tileStart_, tileCount_;
    Workers& workers_;
    std::vector<Scratch> scratch_;  // per thread
};

}  // namespace minicade::window

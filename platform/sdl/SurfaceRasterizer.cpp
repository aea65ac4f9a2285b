/*
 * Draws textured quads over a background colour, tile by tile, with the tiles shared out among
 * threads. draw() first has sortIntoTiles give each tile the indices of the quads touching it, in
 * drawing order; drawTile then picks one of two ways. If every quad of the tile is either opaque
 * or clear at each texel, it goes front to back and writes each pixel once. Otherwise it first
 * finds the topmost opaque quad of each pixel and then blends back to front from there. Both ways
 * share a mask of settled pixels, one word a row, which lets hidden rows, quads and whole tiles be
 * passed over.
 */
#include "platform/sdl/SurfaceRasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/sdl/GrowFor.h"
#include "platform/sdl/QuadSpans.h"
#include "platform/sdl/Rgba32.h"

namespace minicade::window {

namespace {

// A tile row's settled flags live in one 64-bit word, so this must not exceed 64.
constexpr int kTile = SurfaceRasterizer::kTile;

using namespace rgba32;

// x / 255 rounded, for x up to 255 * 255 + 255.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

bool isWhite(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// Bits first .. last - 1 of a row.
inline uint64_t bitsBetween(int first, int last) {
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for a full row. `first`
    // must be below 64. Bits 2 to 4, from the call (2, 5), are 31 & ~3 = 28.
    const uint64_t upTo = last >= 64 ? ~uint64_t{0} : (uint64_t{1} << last) - 1;
    return upTo & ~((uint64_t{1} << first) - 1);
}

// Plain takes texels as they are, Tinted multiplies them by the quad's tint, and Smooth mixes four
// neighbours and then tints. The mode is a template argument, so the pixel loops do not test it
// for each pixel.
enum class Sampling { Plain, Tinted, Smooth };

// The texel under 16.16 texel coordinates, as the tinted colour to blend.
template <Sampling mode>
struct Sampler {
    const WorldQuad& q;
    // Points at the top left texel of the quad's source rectangle, so texel coordinates count from
    // there and not from the texture's corner.
    const uint32_t* base = q.texels + static_cast<ptrdiff_t>(q.source.y) * q.textureWidth + q.source.x;
    const int lastU = q.source.w - 1, lastV = q.source.h - 1;

    // (tu, tv) inside the source rectangle, as the spans keep it.
    uint32_t texel(int tu, int tv) const { return base[static_cast<ptrdiff_t>(tv) * q.textureWidth + tu]; }
    // Neighbours beyond the edge repeat the edge texel, so smoothing does not draw in whatever
    // lies next to the source rectangle in the texture.
    uint32_t clampedTexel(int tu, int tv) const { return texel(std::clamp(tu, 0, lastU), std::clamp(tv, 0, lastV)); }
    // Smooth sampling moves back by half a texel (32768), because a texel's centre lies at its
    // half: u = 1.5 becomes 1.0, which is texel 1 with no share of texel 2.
    [[gnu::always_inline]] uint32_t operator()(int32_t u, int32_t v) const {
        if constexpr (mode == Sampling::Plain) return texel(u >> 16, v >> 16);
        else if constexpr (mode == Sampling::Tinted) return tint(texel(u >> 16, v >> 16));
        else return tint(linear(u - 32768, v - 32768));
    }
    // Tinting truncates as the renderer's colour modulation does.
    uint32_t tint(uint32_t p) const {
        return pack(channel(p, kR) * q.tint.r / 255, channel(p, kG) * q.tint.g / 255, channel(p, kB) * q.tint.b / 255,
                    channel(p, kA) * q.tint.a / 255);
    }
    uint32_t linear(int32_t u, int32_t v) const {
        // After the half texel shift a coordinate may be negative. The shift rounds down, so -0.5
        // gives texel -1, which is clamped to 0, with half the weight on each side.
        const int x0 = u >> 16, y0 = v >> 16;
        const uint32_t ax = (static_cast<uint32_t>(u) >> 8) & 0xFF, ay = (static_cast<uint32_t>(v) >> 8) & 0xFF;
        const uint32_t p00 = clampedTexel(x0, y0), p10 = clampedTexel(x0 + 1, y0);
        const uint32_t p01 = clampedTexel(x0, y0 + 1), p11 = clampedTexel(x0 + 1, y0 + 1);
        auto mix = [&](int shift) {
            // The weights of the four texels add up to 256 * 256, so the sum fits 32 bits and the
            // shift by 16 brings it back to 0 to 255; the added 1 << 15 rounds.
            uint32_t top = channel(p00, shift) * (256 - ax) + channel(p10, shift) * ax;
            uint32_t bottom = channel(p01, shift) * (256 - ax) + channel(p11, shift) * ax;
            return (top * (256 - ay) + bottom * ay + (1u << 15)) >> 16;
        };
        return pack(mix(kR), mix(kG), mix(kB), mix(kA));
    }
};

// Blends a source whose colour is not yet multiplied by its alpha. A channel of 200 at alpha 128
// over 100 gives (25600 + 12700) / 255, rounded to 150. Both shortcuts give the exact result
// without the arithmetic.
[[gnu::always_inline]] inline uint32_t over(uint32_t dst, uint32_t src) {
    const uint32_t a = channel(src, kA);
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint32_t keep = 255 - a;
    auto mixed = [&](int shift) { return div255(channel(src, shift) * a + channel(dst, shift) * keep); };
    return pack(mixed(kR), mixed(kG), mixed(kB), a + div255(channel(dst, kA) * keep));
}

// Calls `pixel(row, column, u, v)` (tile-local) for the pixels of each span of `q` in `tile` that
// no opaque texel has settled yet; `pixel` returns true when it settles its pixel. Returns
// whether any pixel was looked at.
template <class Pixel>
bool forEachOpenPixel(const WorldQuad& q, const QuadRaster& r, const SDL_Rect& tile, uint64_t* settled, Pixel&& pixel) {
    bool any = false;
    // A row whose pixels under the quad's box are all settled has none open under the quad: it is
    // passed over before its span is worked out.
    const int boxLeft = std::max(r.box.x, tile.x), boxRight = std::min(r.box.x + r.box.w, tile.x + tile.w);
    // A box beside the tile has no columns in it, and the mask below needs a range that is not
    // reversed.
    if (boxLeft >= boxRight) return false;
    const uint64_t columns = bitsBetween(boxLeft - tile.x, boxRight - tile.x);
    auto unsettled = [&](int y) { return (settled[y - tile.y] & columns) != columns; };
    forEachQuadSpan(q, r, tile, unsettled, [&](const QuadSpan& s) {
        const int ty = s.y - tile.y;
        // Only pixels inside the span that are still open remain, so an opaque texel drawn
        // earlier, from a quad further up, is never overwritten.
        uint64_t open = bitsBetween(s.x0 - tile.x, s.x1 - tile.x) & ~settled[ty];
        if (!open) return;
        any = true;
        const int first = s.x0 - tile.x;
        uint64_t settledNow = 0;
        // Run by run of open pixels, stepping the texel coordinates along each.
        while (open) {
            // With bits 2, 4, 5 and 6 open, the first round finds start 2 and length 1 and clears
            // everything below bit 3; the second finds start 4 and length 3. A run reaching bit 63
            // ends the loop by itself, because the shift by 64 has to be avoided.
            const int start = std::countr_zero(open);
            const int length = std::countr_one(open >> start);
            open &= length + start >= 64 ? 0 : ~uint64_t{0} << (start + length);
            // The span's coordinates belong to its first pixel, so they jump ahead over the
            // settled pixels before the run.
            int32_t u = s.u + (start - first) * s.du, v = s.v + (start - first) * s.dv;
            for (int bit = start; bit < start + length; ++bit, u += s.du, v += s.dv)
                if (pixel(ty, bit, u, v)) settledNow |= uint64_t{1} << bit;
        }
        settled[ty] |= settledNow;
    });
    return any;
}

// The one pass of a tile of opaque-or-clear quads: the first opaque texel a pixel meets, front to
// back, is its colour.
template <Sampling mode>
bool drawSettling(const WorldQuad& q, const QuadRaster& r, const SDL_Rect& tile, uint64_t* settled, uint32_t* pixels,
                  int pitch) {
    const Sampler<mode> sample{q};
    return forEachOpenPixel(q, r, tile, settled, [&](int ty, int tx, int32_t u, int32_t v) {
        const uint32_t c = sample(u, v);
        // A clear texel leaves the pixel open for the quads beneath. An opaque one is written
        // directly, with no blending.
        if (channel(c, kA) != 255) return false;
        pixels[static_cast<ptrdiff_t>(ty) * pitch + tx] = c;
        return true;
    });
}

// The first pass of a tile with other quads: marks the topmost opaque quad of each pixel.
template <Sampling mode>
bool markOpaque(const WorldQuad& q, const QuadRaster& r, int32_t index, const SDL_Rect& tile, uint64_t* settled,
                int32_t* top) {
    // Quads come front to back, so the first opaque texel to settle a pixel belongs to the topmost
    // such quad, and later quads no longer reach that pixel. Only the index is kept; the colour is
    // sampled again when painting.
    const Sampler<mode> sample{q};
    return forEachOpenPixel(q, r, tile, settled, [&](int ty, int tx, int32_t u, int32_t v) {
        if (channel(sample(u, v), kA) != 255) return false;
        top[ty * kTile + tx] = index;
        return true;
    });
}

// The second pass: blends the quad where no opaque texel of a quad above it lies.
template <Sampling mode>
void paintOver(const WorldQuad& q, const QuadRaster& r, int32_t index, const SDL_Rect& tile, const int32_t* topOpaque,
               uint32_t* pixels, int pitch) {
    const Sampler<mode> sample{q};
    // No row is passed over here: translucent quads above settled pixels must still be blended
    // onto them.
    forEachQuadSpan(q, r, tile, [](int) { return true; }, [&](const QuadSpan& s) {
        const int ty = s.y - tile.y;
        // Both pointers are moved back by the tile's left edge, so that the span's x, counted from
        // the area's left, indexes them directly.
        const int32_t* top = topOpaque + ty * kTile - tile.x;
        uint32_t* row = pixels + static_cast<ptrdiff_t>(ty) * pitch - tile.x;
        int32_t u = s.u, v = s.v;
        // If quad 7 is the topmost opaque one at a pixel, quads 3 and 5 are skipped there, 7
        // replaces the colour and 9 is blended over it. Where nothing opaque lies the mark is -1,
        // so each quad is blended.
        for (int x = s.x0; x < s.x1; ++x, u += s.du, v += s.dv)
            if (top[x] <= index) row[x] = over(row[x], sample(u, v));
    });
}

Sampling samplingOf(const WorldQuad& q) {
    // Smooth is tested first because it tints as well; a white tint then changes nothing.
    return q.smooth ? Sampling::Smooth : isWhite(q.tint) ? Sampling::Plain : Sampling::Tinted;
}

// The quad's own flag is not enough: smoothing mixes alphas at the edges of a shape, and a tint
// with alpha below 255 makes opaque texels translucent.
bool opaqueOrClear(const WorldQuad& q) { return q.opaqueOrClear && !q.smooth && q.tint.a == 255; }

// Calls `f.template operator()<mode>()` with the quad's sampling as a constant.
template <class F>
auto withSampling(const WorldQuad& q, F&& f) {
    switch (samplingOf(q)) {
        case Sampling::Plain: return f.template operator()<Sampling::Plain>();
        case Sampling::Tinted: return f.template operator()<Sampling::Tinted>();
        default: return f.template operator()<Sampling::Smooth>();
    }
}

}  // namespace

// One scratch for each thread, so tiles drawn at the same time share no masks or flags.
SurfaceRasterizer::SurfaceRasterizer(Workers& workers)
    : workers_(workers), scratch_(static_cast<size_t>(workers_.threads())) {}

// Returns how many quads showed nowhere. The quads are only referred to, so the caller must keep
// them unchanged until this returns.
int SurfaceRasterizer::draw(SDL_Surface* surface, SDL_Rect area, SDL_Color background, std::span<const WorldQuad> quads) {
    SDL_Rect onSurface{0, 0, surface->w, surface->h};
    // With no pixel of the area on the surface nothing is drawn, and every quad counts as hidden.
    if (!SDL_IntersectRect(&area, &onSurface, &area)) return static_cast<int>(quads.size());
    width_ = area.w;
    height_ = area.h;
    quads_ = quads;
    background_ = pack(background.r, background.g, background.b, background.a);
    // Needs the size and the quads set above, and must be finished before the tiles are drawn from
    // its lists.
    sortIntoTiles();
    // Each thread notes the quads it showed in its own list, since one quad may lie in tiles that
    // different threads draw.
    for (Scratch& s : scratch_) {
        growFor(s.shown, quads.size());
        s.shown.assign(quads.size(), 0);
    }
    pitch_ = surface->pitch / 4;
    origin_ = static_cast<uint32_t*>(surface->pixels) + static_cast<ptrdiff_t>(area.y) * pitch_ + area.x;
    // Two captures: small enough for the job to be held without an allocation.
    workers_.run(tilesWide_ * tilesHigh_, [this](int thread, int index) { drawTile(index, scratch_[static_cast<size_t>(thread)]); });
    int hidden = 0;
    // A quad is hidden if no thread showed it. One outside the area is in no tile's list and so
    // counts too.
    for (size_t i = 0; i < quads.size(); ++i)
        hidden += std::none_of(scratch_.begin(), scratch_.end(), [i](const Scratch& s) { return s.shown[i] != 0; });
    return hidden;
}

// Each tile's list of quads, in drawing order. The quads' rasters are found in shared-out chunks,
// then each row of tiles gathers its own lists from them.
void SurfaceRasterizer::sortIntoTiles() {
    // Rounded up, so a partly filled tile covers what is left at the right and bottom edges.
    tilesWide_ = (width_ + kTile - 1) / kTile;
    tilesHigh_ = (height_ + kTile - 1) / kTile;
    const SDL_Rect all{0, 0, width_, height_};
    const size_t tiles = static_cast<size_t>(tilesWide_) * static_cast<size_t>(tilesHigh_);
    tileStart_.resize(tiles);
    tileCount_.resize(tiles);
    rowEntries_.resize(static_cast<size_t>(tilesHigh_));
    growFor(rasters_, quads_.size());
    growFor(tileSpans_, quads_.size());
    rasters_.resize(quads_.size());
    tileSpans_.resize(quads_.size());
    constexpr size_t kChunk = 512;
    // 1300 quads make 3 chunks, the last with 276. Each chunk writes only the elements of its own
    // quads in arrays sized beforehand, so no locks are needed.
    const int chunks = static_cast<int>((quads_.size() + kChunk - 1) / kChunk);
    workers_.run(chunks, [this, &all](int, int chunk) {
        const size_t end = std::min(quads_.size(), (static_cast<size_t>(chunk) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(chunk) * kChunk; i < end; ++i) {
            const QuadRaster r = quadRaster(quads_[i], all);
            rasters_[i] = r;
            const SDL_Rect& box = r.box;
            // Both ends are inclusive, hence the - 1: a box ending exactly at a tile's edge does
            // not reach the next tile. An empty box gets the range 0 to -1, which no row matches.
            tileSpans_[i] = box.w > 0 && box.h > 0
                                ? TileSpan{static_cast<int16_t>(box.x / kTile), static_cast<int16_t>((box.x + box.w - 1) / kTile),
                                           static_cast<int16_t>(box.y / kTile), static_cast<int16_t>((box.y + box.h - 1) / kTile)}
                                : TileSpan{0, -1, 0, -1};
        }
    });
    // Each row of tiles: its tiles' lists counted, then filled, as runs of the row's own list.
    workers_.run(tilesHigh_, [this](int, int row) {
        // A job touches only its own row's part of the counts and starts and its own entry list,
        // so the rows can be gathered at the same time.
        const size_t first = static_cast<size_t>(row) * static_cast<size_t>(tilesWide_);
        uint32_t* count = &tileCount_[first];
        uint32_t* start = &tileStart_[first];
        std::fill_n(count, tilesWide_, 0u);
        const TileSpan* spans = tileSpans_.data();
        const size_t n = tileSpans_.size();
        auto inRow = [row](const TileSpan& t) { return t.row0 <= row && row <= t.row1; };
        for (size_t i = 0; i < n; ++i)
            if (inRow(spans[i]))
                for (int tx = spans[i].column0; tx <= spans[i].column1; ++tx) ++count[tx];
        uint32_t total = 0;
        // Counts of 3, 0 and 2 give the starts 0, 3 and 3 and a total of 5.
        for (int tx = 0; tx < tilesWide_; ++tx) start[tx] = total, total += count[tx];
        std::vector<int32_t>& entries = rowEntries_[static_cast<size_t>(row)];
        growFor(entries, total);
        entries.resize(total);
        // The counts are cleared to serve as write positions while filling, and end up as the same
        // counts again.
        std::fill_n(count, tilesWide_, 0u);
        // Going through the quads by rising index keeps each tile's list in drawing order, on
        // which both ways of drawing a tile depend.
        for (size_t i = 0; i < n; ++i)
            if (inRow(spans[i]))
                for (int tx = spans[i].column0; tx <= spans[i].column1; ++tx)
                    entries[start[tx] + count[tx]++] = static_cast<int32_t>(i);
    });
}

namespace {

// Columns and rows that a cut-off edge tile lacks start out as settled. They are never drawn to,
// and a full tile can be told by whole words.
void startTile(const SDL_Rect& tile, uint64_t* settled) {
    const uint64_t beyond = ~bitsBetween(0, tile.w);
    for (int y = 0; y < kTile; ++y) settled[y] = y < tile.h ? beyond : ~uint64_t{0};
}

bool tileSettled(const uint64_t* settled) {
    uint64_t all = ~uint64_t{0};
    for (int y = 0; y < kTile; ++y) all &= settled[y];
    return all == ~uint64_t{0};
}

// Every pixel of the quad's box in the tile is settled already.
bool allSettled(const QuadRaster& r, const SDL_Rect& tile, const uint64_t* settled) {
    // Works on the quad's box, not its exact shape, so a turned quad may get false although its
    // own pixels are settled; that only costs time. A box that misses the tile counts as settled.
    SDL_Rect box;
    if (!SDL_IntersectRect(&r.box, &tile, &box)) return true;
    const uint64_t columns = bitsBetween(box.x - tile.x, box.x + box.w - tile.x);
    for (int y = box.y - tile.y; y < box.y + box.h - tile.y; ++y)
        if ((settled[y] & columns) != columns) return false;
    return true;
}

}  // namespace

void SurfaceRasterizer::drawTile(int index, Scratch& scratch) {
    const int tx = index % tilesWide_, ty = index / tilesWide_;
    const auto tile = static_cast<size_t>(index);
    const std::span<const int32_t> list(rowEntries_[static_cast<size_t>(ty)].data() + tileStart_[tile], tileCount_[tile]);
    // The rectangle is in the area's pixels, cut at the right and bottom edges, and comes with the
    // address of its first pixel on the surface.
    const Tile drawn{{tx * kTile, ty * kTile, std::min(kTile, width_ - tx * kTile), std::min(kTile, height_ - ty * kTile)},
                    origin_ + static_cast<ptrdiff_t>(ty * kTile) * pitch_ + tx * kTile, pitch_};
    auto fill = [&] {
        for (int y = 0; y < drawn.rect.h; ++y)
            std::fill_n(drawn.pixels + static_cast<ptrdiff_t>(y) * pitch_, drawn.rect.w, background_);
    };
    if (list.empty()) return fill();
    startTile(drawn.rect, scratch.settled);
    // A single quad with partly transparent texels sends the whole tile the longer way.
    const bool onePass = std::all_of(list.begin(), list.end(), [&](int32_t i) { return opaqueOrClear(quads_[static_cast<size_t>(i)]); });
    if (!onePass) {
        // The background must be there first, because painting blends onto it.
        fill();
        markThenPaint(drawn, list, scratch);
        return;
    }
    // Settled pixels hold their colour; the background goes where none settled.
    settleFrontToBack(drawn, list, scratch);
    // The mask's zero bits are the pixels no quad settled. Columns beyond a narrow tile are set in
    // it, so the fill stays inside the tile.
    for (int y = 0; y < drawn.rect.h; ++y) {
        uint32_t* row = drawn.pixels + static_cast<ptrdiff_t>(y) * pitch_;
        for (uint64_t open = ~scratch.settled[y]; open;) {
            const int start = std::countr_zero(open);
            const int length = std::countr_one(open >> start);
            open &= length + start >= 64 ? 0 : ~uint64_t{0} << (start + length);
            std::fill_n(row + start, length, background_);
        }
    }
}

void SurfaceRasterizer::settleFrontToBack(const Tile& tile, std::span<const int32_t> list, Scratch& scratch) {
    // The list is in drawing order, so its end is the topmost quad.
    for (size_t k = list.size(); k-- > 0;) {
        const auto i = static_cast<size_t>(list[k]);
        const WorldQuad& q = quads_[i];
        const QuadRaster& raster = rasters_[i];
        if (allSettled(raster, tile.rect, scratch.settled)) continue;
        const bool drew = withSampling(q, [&]<Sampling mode>() {
            return drawSettling<mode>(q, raster, tile.rect, scratch.settled, tile.pixels, tile.pitch);
        });
        if (!drew) continue;
        // A quad counts as shown once it covered an open pixel, even if its texels there were
        // clear.
        scratch.shown[i] = 1;
        if (tileSettled(scratch.settled)) return;  // nothing beneath shows
    }
}

void SurfaceRasterizer::markThenPaint(const Tile& tile, std::span<const int32_t> list, Scratch& scratch) {
    // -1 lies below every quad index, so an unmarked pixel takes every quad.
    scratch.topOpaque.assign(static_cast<size_t>(kTile) * kTile, -1);
    growFor(scratch.marked, list.size());
    scratch.marked.assign(list.size(), 0);
    for (size_t k = list.size(); k-- > 0;) {
        const auto i = static_cast<size_t>(list[k]);
        const WorldQuad& q = quads_[i];
        // Whatever settled these pixels lies above this quad, so leaving it unmarked loses nothing
        // of the picture.
        if (allSettled(rasters_[i], tile.rect, scratch.settled)) continue;
        scratch.marked[k] = 1;
        // It can settle no pixel but still has to be painted, which is why it was marked first.
        if (q.tint.a < 255) continue;  // nothing of it is opaque
        const bool marked = withSampling(q, [&]<Sampling mode>() {
            return markOpaque<mode>(q, rasters_[i], list[k], tile.rect, scratch.settled, scratch.topOpaque.data());
        });
        // Quads further down keep their 0 and are not painted.
        if (marked && tileSettled(scratch.settled)) break;  // nothing beneath shows
    }
    // Blending depends on order, so this pass runs from the bottom quad up, the opposite way to
    // the marking.
    for (size_t k = 0; k < list.size(); ++k) {
        if (!scratch.marked[k]) continue;
        const auto i = static_cast<size_t>(list[k]);
        scratch.shown[i] = 1;
        withSampling(quads_[i], [&]<Sampling mode>() {
            return paintOver<mode>(quads_[i], rasters_[i], list[k], tile.rect, scratch.topOpaque.data(), tile.pixels,
                                   tile.pitch);
        });
    }
}

}  // namespace minicade::window

#include "content/tiles/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/tiles/TileArt.h"
#include "tiles/TileBoardModel.h"

namespace minicade::content {

namespace {

constexpr float kPixelsPerUnit = 100;  // the tile art's own scale
constexpr int kMargin = 20;
const Color kBackground = Color::rgba8(46, 110, 96);
// Pixel positions are clamped to this before they become ints; far outside any picture, so a
// clamped tile is simply not seen, and small enough that adding a sprite's size never overflows.
constexpr float kPixelReach = 1 << 24;

// `units` in pixels, clamped to +-kPixelReach (NaN to -kPixelReach), so it converts to int safely.
float pixels(float units) {
    const float p = units * kPixelsPerUnit;
    if (!(p > -kPixelReach)) return -kPixelReach;
    return std::min(p, kPixelReach);
}

// Draws `sprite` centred at pixel (cx, cy), blending over what is there; a sprite wholly outside
// the picture is skipped.
void stamp(Texture& target, const Sprite& sprite, int cx, int cy) {
    const Texture& source = *sprite.texture;
    const int w = static_cast<int>(sprite.rect.width), h = static_cast<int>(sprite.rect.height);
    if (cx + w < 0 || cy + h < 0 || cx - w > target.width() || cy - h > target.height()) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color s = source.getPixel(static_cast<int>(sprite.rect.x) + x, static_cast<int>(sprite.rect.y) + y);
            if (s.a <= 0) continue;
            int tx = cx - w / 2 + x, ty = cy - h / 2 + y;
            Color d = target.getPixel(tx, ty);
            target.setPixel(tx, ty, {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a),
                                     s.b * s.a + d.b * (1 - s.a), 1});
        }
}

}  // namespace

std::shared_ptr<Texture> drawLevelPicture(const std::vector<ThreeTilesMatch::TileLine>& level) {
    ThreeTilesMatch::TileBoardModel board(level);
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (int i = 0; i < board.tileCount(); ++i) {
        const Rect& r = board.tile(i).rect;
        xMin = std::min(xMin, r.x), yMin = std::min(yMin, r.y);
        xMax = std::max(xMax, r.xMax()), yMax = std::max(yMax, r.yMax());
    }
    if (board.tileCount() == 0) xMin = yMin = xMax = yMax = 0;
    int width = static_cast<int>(std::ceil(pixels(xMax - xMin))) + 2 * kMargin;
    int height = static_cast<int>(std::ceil(pixels(yMax - yMin))) + 2 * kMargin;
    auto picture = Texture::create("level", std::min(width, Texture::kMaxSize), std::min(height, Texture::kMaxSize),
                                   kBackground);
    const std::vector<SpritePtr> pieces = tile_art::makeTilePieces();
    const SpritePtr& card = pieces[0];
    const SpritePtr& mask = pieces[1];
    std::vector<SpritePtr> pictures(kTilePictureCount);
    std::vector<int> order(static_cast<size_t>(board.tileCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return board.tile(a).z < board.tile(b).z; });
    for (int i : order) {
        const auto& t = board.tile(i);
        Vec2 c = t.rect.center();
        int px = kMargin + static_cast<int>(std::lround(pixels(c.x - xMin)));
        int py = kMargin + static_cast<int>(std::lround(pixels(c.y - yMin)));
        stamp(*picture, *card, px, py);
        SpritePtr& art = pictures[static_cast<size_t>(t.picture) % pictures.size()];
        if (!art) art = tile_art::makeTilePicture(t.picture);
        stamp(*picture, *art, px, py);
        if (t.masked) stamp(*picture, *mask, px, py);
    }
    return picture;
}

}  // namespace minicade::content

/*
 * Paints the arena pictures pixel by pixel: shapes are filled first, shading and outline follow,
 * and worldSprite wraps the finished texture as a centred sprite. What belongs to a shape is read
 * from alpha, so shading and outlining depend on what was painted before them.
 */
#include "content/art/ArtKit.h"

#include <algorithm>

namespace minicade::content::arena_art {

SpritePtr worldSprite(std::shared_ptr<Texture> texture) {
    return Sprite::fromTexture(std::move(texture), kPixelsPerUnit, {0.5f, 0.5f});
}

SpritePtr rowsSprite(std::string name, const std::vector<std::string_view>& rows, const Palette& palette) {
    return worldSprite(pixelArt(std::move(name), rows, palette));
}

void traceOutline(Texture& t, Color ink) {
    // Collected first and inked afterwards: a pixel inked during the scan would count as opaque
    // and the outline would keep spreading.
    std::vector<std::pair<int, int>> edge;
    auto opaque = [&](int x, int y) { return t.getPixel(x, y).a > 0.5f; };
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (t.getPixel(x, y).a <= 0 &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                edge.emplace_back(x, y);
    for (auto [x, y] : edge) t.setPixel(x, y, ink);
}

Color shaded(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.f, 1.f), std::clamp(c.g * factor, 0.f, 1.f), std::clamp(c.b * factor, 0.f, 1.f),
            c.a};
}

void paintOver(Texture& t, int x, int y, Color c) {
    if (t.getPixel(x, y).a > 0.5f) t.setPixel(x, y, c);
}

void fillEllipse(Texture& t, float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1) t.setPixel(x, y, c);
        }
}

void blitScaled(Texture& target, const Texture& source, int x, int y, int factor) {
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) {
            Color c = source.getPixel(sx, sy);
            if (c.a <= 0) continue;
            // Corners are inclusive, hence the -1: with factor 3, source pixel (2, 1) covers x + 6
            // to x + 8 and y + 3 to y + 5.
            fillRect(target, x + sx * factor, y + sy * factor, x + sx * factor + factor - 1,
                     y + sy * factor + factor - 1, c);
        }
}

float cellNoise(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the largest result stays below 1 instead of
    // rounding up to it.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(1u << 24);
}

void setWrapped(Texture& t, int x, int y, Color c) {
    // C++ keeps the sign in %, so n is added before the second %: with n = 16, -1 gives 15 and 16
    // gives 0.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    t.setPixel(wrap(x, t.width()), wrap(y, t.height()), c);
}


std::vector<std::string> mirrored(const std::vector<std::string_view>& leftHalf) {
    std::vector<std::string> rows;
    rows.reserve(leftHalf.size());
    // The middle column is doubled: "ab" becomes "abba", so the width is even.
    for (auto half : leftHalf) rows.push_back(std::string(half) + std::string(half.rbegin(), half.rend()));
    return rows;
}

// The views point into `rows`, which must outlive them and stay unchanged.
std::vector<std::string_view> views(const std::vector<std::string>& rows) {
    return {rows.begin(), rows.end()};
}

}  // namespace minicade::content::arena_art

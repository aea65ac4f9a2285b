/*
 * Draws small textures in code, either from rows of characters or as filled shapes written pixel
 * by pixel. The shape functions change a texture the caller already made, while pixelArt() creates
 * its own. Larger y is higher in the picture, which is why text rows are flipped and the box
 * highlight is looked for at large y.
 */
#include "platform/art/PixelArt.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace minicade {

// "#ff8000" gives 255, 128, 0, with or without the '#'. Any other length, such as "#f80", gives
// magenta, while a character that is not a hex digit counts as 0.
Color hexColor(std::string_view hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return 0;
    };
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6) return Color{1, 0, 1, 1};
    auto byte = [&](size_t i) { return nibble(hex[i]) * 16 + nibble(hex[i + 1]); };
    return Color::rgba8(byte(0), byte(2), byte(4));
}

std::shared_ptr<Texture> pixelArt(std::string name, const std::vector<std::string_view>& rows, const Palette& palette) {
    // Starting at 1, like the height below, gives a 1 by 1 texture when there are no rows or only
    // empty ones.
    size_t width = 1;
    for (auto r : rows) width = std::max(width, r.size());
    const int h = std::max<int>(1, static_cast<int>(rows.size()));
    auto tex = Texture::create(name, static_cast<int>(width), h);
    bool reported = false;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        // The first row is the top one: of 8 rows, row 0 lands at y = 7.
        const int y = h - 1 - row;
        for (size_t x = 0; x < rows[static_cast<size_t>(row)].size(); ++x) {
            char ch = rows[static_cast<size_t>(row)][x];
            if (ch == '.' || ch == ' ') continue;
            auto it = palette.find(ch);
            if (it == palette.end()) {
                if (!reported) Log::warning("pixel art '{0}': no colour for '{1}'", name, ch);
                reported = true;
                continue;
            }
            tex->setPixel(static_cast<int>(x), y, it->second);
        }
    }
    return tex;
}

void fillRect(Texture& t, int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) t.setPixel(x, y, c);
}

void fillCircle(Texture& t, float cx, float cy, float radius, Color c) {
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Distance is measured from the pixel's centre, so a circle centred at 4, 4 in an 8 by
            // 8 texture comes out symmetric.
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) t.setPixel(x, y, c);
        }
}

void softDisc(Texture& t, Color c, float centerAlpha, float falloffPower) {
    const float cx = static_cast<float>(t.width()) / 2, cy = static_cast<float>(t.height()) / 2;
    const float r = std::min(cx, cy);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy) / r;
            // With centerAlpha 1 and power 1.5, a pixel halfway to the rim gets about 0.35. Pixels
            // beyond the rim are written too, with alpha 0, so earlier content is replaced.
            float a = d >= 1 ? 0.f : centerAlpha * std::pow(1 - d, falloffPower);
            t.setPixel(x, y, c.withAlpha(a));
        }
}

void roundedBox(Texture& t, int radius, Color border, Color fill, Color highlight) {
    const int w = t.width(), h = t.height();
    // Tests the box shrunk by inset, with corner radius shrunk alike; insets 0 and 1 differ by the
    // one-pixel border. Twice the radius must be less than both width and height, or std::clamp
    // gets a low bound above its high one: radius 4 needs at least 9 pixels.
    auto inside = [&](int x, int y, int inset) {
        int r = std::max(radius - inset, 0);
        int lo = inset, hiX = w - 1 - inset, hiY = h - 1 - inset;
        if (x < lo || y < lo || x > hiX || y > hiY) return false;
        int cx = std::clamp(x, lo + r, hiX - r), cy = std::clamp(y, lo + r, hiY - r);
        int dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= r * r;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y, 0)) continue;
            Color c = inside(x, y, 1) ? fill : border;
            // Highlights the topmost fill pixel of a column, within the top radius + 1 rows. The
            // inside() test keeps border pixels out when border and fill are the same colour.
            if (c == fill && y >= h - 1 - radius && inside(x, y, 1) && !inside(x, y + 1, 1)) c = highlight;
            t.setPixel(x, y, c);
        }
}

}  // namespace minicade

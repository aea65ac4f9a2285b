// The board's pieces (the card under each picture, the mask over a covered tile, the slot bar,
// the match sparkle) and the two figures of the fight.
#include <cmath>

#include "content/art/ArtKit.h"
#include "content/tiles/TileArt.h"
#include "platform/art/PixelArt.h"

namespace minicade::content::tile_art {

namespace {

constexpr float kPixelsPerUnit = 100;
const Color kInk = Color::rgba8(35, 25, 20);

SpritePtr sprite(std::shared_ptr<Texture> t) { return Sprite::fromTexture(std::move(t), kPixelsPerUnit, {0.5f, 0.5f}); }

bool insideRounded(int x, int y, int w, int h, int r) {
    auto corner = [&](int cx, int cy) {
        float dx = static_cast<float>(x - cx), dy = static_cast<float>(y - cy);
        return dx * dx + dy * dy <= static_cast<float>(r * r);
    };
    if (x < r && y < r) return corner(r, r);
    if (x >= w - r && y < r) return corner(w - r - 1, r);
    if (x < r && y >= h - r) return corner(r, h - r - 1);
    if (x >= w - r && y >= h - r) return corner(w - r - 1, h - r - 1);
    return x >= 0 && y >= 0 && x < w && y < h;
}

// A cream card with a darker lower edge, so stacked cards read as thick.
SpritePtr card() {
    const int w = 50, h = 60;
    auto t = Texture::create("tile_card", w, h);
    const Color face = Color::rgba8(250, 244, 226), edge = Color::rgba8(196, 170, 120), rim = Color::rgba8(110, 84, 50);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!insideRounded(x, y, w, h, 6)) continue;
            bool border = !insideRounded(x - 2, y - 2, w - 4, h - 4, 5) || x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            Color c = border ? rim : (y < 7 ? edge : face);
            t->setPixel(x, y, c);
        }
    return sprite(t);
}

SpritePtr mask() {
    const int w = 50, h = 60;
    auto t = Texture::create("tile_mask", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (insideRounded(x, y, w, h, 6)) t->setPixel(x, y, Color{0.05f, 0.05f, 0.1f, 0.62f});
    return sprite(t);
}

// Seven wells of one tile's width side by side on a wooden board.
SpritePtr slotBar() {
    const int slot = 50, pad = 10, w = 7 * slot + 2 * pad, h = 80;
    auto t = Texture::create("tile_slot_bar", w, h);
    const Color wood = Color::rgba8(122, 78, 40), dark = Color::rgba8(70, 42, 20), well = Color::rgba8(60, 38, 22);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!insideRounded(x, y, w, h, 10)) continue;
            float grain = arena_art::cellNoise(x / 6, y, 7) * 0.12f;
            t->setPixel(x, y, arena_art::shaded(wood, 0.94f + grain));
        }
    for (int i = 0; i < 7; ++i) {
        int x0 = pad + i * slot + 2, x1 = pad + (i + 1) * slot - 3;
        fillRect(*t, x0, 8, x1, h - 9, well);
        fillRect(*t, x0, h - 11, x1, h - 9, dark);
    }
    return sprite(t);
}

SpritePtr spark() {
    auto t = Texture::create("tile_spark", 16, 16);
    softDisc(*t, Color::rgba8(255, 240, 150), 1.f, 1.2f);
    return sprite(t);
}

}  // namespace

std::vector<SpritePtr> makeTilePieces() { return {card(), mask(), slotBar(), spark()}; }

namespace {

// The hero: a round-helmeted knight with a sword, facing right.
SpritePtr hero() {
    const int w = 64, h = 80;
    auto t = Texture::create("tile_hero", w, h);
    const Color steel = Color::rgba8(170, 185, 205), cape = Color::rgba8(200, 50, 60), skin = Color::rgba8(245, 200, 160),
                boot = Color::rgba8(80, 55, 40), blade = Color::rgba8(230, 235, 245), gold = Color::rgba8(240, 190, 60);
    arena_art::fillEllipse(*t, 30, 30, 16, 20, cape);      // cape behind the body
    fillRect(*t, 20, 14, 40, 42, steel);                   // body
    fillRect(*t, 20, 6, 27, 14, boot);                     // legs
    fillRect(*t, 33, 6, 40, 14, boot);
    arena_art::fillEllipse(*t, 30, 54, 13, 13, skin);      // head
    arena_art::fillEllipse(*t, 30, 60, 14, 9, steel);      // helmet
    fillRect(*t, 33, 51, 35, 55, kInk);                    // eye
    fillRect(*t, 42, 28, 60, 31, blade);                   // sword
    fillRect(*t, 40, 24, 43, 35, gold);                    // hilt
    arena_art::traceOutline(*t, kInk);
    return sprite(t);
}

// The enemy: a horned purple slime with a wide grin, facing left.
SpritePtr enemy() {
    const int w = 96, h = 88;
    auto t = Texture::create("tile_enemy", w, h);
    const Color body = Color::rgba8(130, 60, 170), belly = Color::rgba8(175, 110, 210), horn = Color::rgba8(240, 230, 200),
                eye = Color::rgba8(255, 230, 80);
    arena_art::fillEllipse(*t, 48, 34, 42, 30, body);
    arena_art::fillEllipse(*t, 48, 26, 26, 16, belly);
    for (int i = 0; i < 14; ++i) {  // two horns
        fillRect(*t, 20 - i / 3, 58 + i, 27 - i / 2, 58 + i, horn);
        fillRect(*t, 69 + i / 2, 58 + i, 76 + i / 3, 58 + i, horn);
    }
    arena_art::fillEllipse(*t, 32, 44, 7, 8, eye);
    arena_art::fillEllipse(*t, 60, 44, 7, 8, eye);
    fillRect(*t, 30, 40, 33, 46, kInk);
    fillRect(*t, 58, 40, 61, 46, kInk);
    fillRect(*t, 30, 22, 66, 25, kInk);                    // grin
    for (int x = 34; x < 64; x += 8) fillRect(*t, x, 19, x + 3, 22, horn);  // teeth
    arena_art::traceOutline(*t, kInk);
    return sprite(t);
}

}  // namespace

std::vector<SpritePtr> makeFightFigures() { return {hero(), enemy()}; }

}  // namespace minicade::content::tile_art

// The hub's background: a night sky over the arena's ruins, with the collection's games hinted at
// in the foreground (a tile stack, a banner, a chest). Everything is drawn by code at a low
// resolution and scaled up, so it matches the pixel art of the games.
#include "content/art/MenuArt.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade::content {

namespace {

using namespace arena_art;

constexpr int kWidth = 320, kHeight = 180;
constexpr const char* kFolder = "UI/menu";

Color mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

// Bands of colour from the horizon up, dithered where they meet so the steps stay pixel art.
void sky(Texture& t) {
    const Color top = hexColor("#0b0d24"), middle = hexColor("#2a1f4e"), horizon = hexColor("#7a3f5e");
    for (int y = 0; y < kHeight; ++y) {
        float k = static_cast<float>(y) / kHeight;
        Color c = k < 0.45f ? mix(horizon, middle, k / 0.45f) : mix(middle, top, (k - 0.45f) / 0.55f);
        for (int x = 0; x < kWidth; ++x) {
            float n = cellNoise(x, y, 3);
            t.setPixel(x, y, shaded(c, 0.96f + n * 0.08f));
        }
    }
    const Color star = hexColor("#fff6d0"), dim = hexColor("#9aa0d8");
    for (int y = 80; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float n = cellNoise(x, y, 17);
            if (n > 0.996f) t.setPixel(x, y, star);
            else if (n > 0.988f) t.setPixel(x, y, dim);
        }
    fillCircle(t, 262, 148, 13, hexColor("#f4e6b0"));
    fillCircle(t, 257, 152, 11, hexColor("#fff8dc"));
    fillCircle(t, 266, 143, 2.5f, hexColor("#e0d098"));
    fillCircle(t, 259, 156, 1.5f, hexColor("#e0d098"));
}

// A ridge line of summed waves; everything below it takes the colour.
void ridge(Texture& t, float base, float height, float wave, uint32_t seed, Color c) {
    for (int x = 0; x < kWidth; ++x) {
        float fx = static_cast<float>(x);
        float h = base + height * (0.55f * std::sin(fx / wave + static_cast<float>(seed)) +
                                   0.3f * std::sin(fx / (wave * 0.37f) + static_cast<float>(seed) * 2.1f) +
                                   0.15f * std::sin(fx / (wave * 0.13f)));
        for (int y = 0; y <= static_cast<int>(h) && y < kHeight; ++y) t.setPixel(x, y, c);
    }
}

// A broken column of stone blocks with a lighter left face.
void column(Texture& t, int x, int base, int height, int width) {
    const Color stone = hexColor("#4a4660"), light = hexColor("#6a6684"), joint = hexColor("#2a2840");
    fillRect(t, x, base, x + width - 1, base + height - 1, stone);
    fillRect(t, x, base, x + 1, base + height - 1, light);
    for (int y = base + 6; y < base + height; y += 7) fillRect(t, x, y, x + width - 1, y, joint);
    // The broken top: a stepped edge.
    fillRect(t, x + width / 2, base + height, x + width - 1, base + height + 3, stone);
    fillRect(t, x - 2, base, x + width + 1, base + 2, joint);
}

void ground(Texture& t) {
    const Color grass = hexColor("#2f5a2c"), light = hexColor("#3c6e36"), dark = hexColor("#234420");
    for (int y = 0; y < 44; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float n = cellNoise(x, y, 29);
            Color c = n < 0.15f ? light : n > 0.9f ? dark : grass;
            // Darker toward the bottom edge, where the buttons' shadows fall.
            t.setPixel(x, y, shaded(c, 0.7f + 0.3f * static_cast<float>(y) / 44.f));
        }
    // The arena's stone plaza in perspective: rows of slabs narrowing toward the ruins.
    const Color slab = hexColor("#77708a"), joint = hexColor("#4a4560");
    for (int y = 0; y < 30; ++y) {
        int half = 40 + (30 - y) * 3;
        for (int x = kWidth / 2 - half; x <= kWidth / 2 + half; ++x) {
            // Slabs widen toward the viewer; every other row is offset by half a slab.
            const int w = 10 + (30 - y) / 2;
            bool seam = y % 6 == 0 || (x - kWidth / 2 + (y / 6) % 2 * (w / 2)) % w == 0;
            t.setPixel(x, y, shaded(seam ? joint : slab, 0.75f + 0.25f * static_cast<float>(y) / 30.f));
        }
    }
}

// Three stacked tiles of the matching game, bottom left.
void tileStack(Texture& t) {
    const Color faces[] = {hexColor("#e8d8b0"), hexColor("#f0e4c4"), hexColor("#fff4dc")};
    const Color ink = hexColor("#2a1c10");
    const Color marks[] = {hexColor("#d04040"), hexColor("#3a8a4a"), hexColor("#3a5ac8")};
    for (int i = 0; i < 3; ++i) {
        int x = 64 + i * 6, y = 10 + i * 5;
        fillRect(t, x - 1, y - 1, x + 16, y + 18, ink);
        fillRect(t, x, y, x + 15, y + 17, faces[i]);
        fillRect(t, x, y, x + 15, y + 1, shaded(faces[i], 0.8f));
        fillCircle(t, x + 8, y + 9.5f, 4, marks[i]);
    }
}

// A royal banner on a pole, for the ruler game, bottom right.
void banner(Texture& t) {
    fillRect(t, 282, 8, 283, 60, hexColor("#5a3a1e"));
    fillCircle(t, 282.5f, 61, 2, hexColor("#e0b040"));
    const Color cloth = hexColor("#b02a3a"), trim = hexColor("#f0c050");
    for (int y = 30; y <= 56; ++y) {
        int len = y > 36 ? 24 : 24 - (36 - y);
        fillRect(t, 284, y, 284 + len, y, cloth);
    }
    fillRect(t, 284, 56, 308, 57, trim);
    // A crown on the cloth.
    fillRect(t, 290, 42, 302, 45, trim);
    for (int x : {290, 296, 302}) fillRect(t, x, 46, x, 50, trim);
}

// An open chest with a glow, for the inventory, right of centre.
void chest(Texture& t) {
    const Color wood = hexColor("#8a5a2a"), dark = hexColor("#5a3414"), gold = hexColor("#f0c050");
    // The glow brightens what lies behind the chest instead of covering it.
    for (int y = 10; y < 44; ++y)
        for (int x = 212; x < 262; ++x) {
            float dx = (static_cast<float>(x) - 236) / 24, dy = (static_cast<float>(y) - 28) / 14;
            float k = 1 - (dx * dx + dy * dy);
            if (k > 0) t.setPixel(x, y, mix(t.getPixel(x, y), hexColor("#ffd070"), k * 0.45f));
        }
    fillRect(t, 224, 12, 248, 24, wood);
    fillRect(t, 224, 12, 248, 13, dark);
    fillRect(t, 224, 18, 248, 18, dark);
    fillRect(t, 234, 16, 238, 20, gold);
    fillRect(t, 224, 25, 248, 31, shaded(wood, 0.8f));
    fillCircle(t, 230, 26, 2, gold);
    fillCircle(t, 240, 27, 2, gold);
}

std::shared_ptr<Texture> background() {
    auto t = Texture::create("menu_background", kWidth, kHeight, Color::black());
    sky(*t);
    ridge(*t, 70, 10, 40, 1, hexColor("#1c1a3a"));
    ridge(*t, 56, 8, 26, 4, hexColor("#161430"));
    for (auto [x, h] : {std::pair{60, 34}, {92, 22}, {214, 28}, {248, 40}}) column(*t, x, 40, h, 10);
    ground(*t);
    tileStack(*t);
    banner(*t);
    chest(*t);
    return t;
}

std::shared_ptr<Texture> coinBadge() {
    auto t = Texture::create("menu_coin", 16, 16);
    fillCircle(*t, 8, 8, 7, hexColor("#8a5a10"));
    fillCircle(*t, 8, 8, 6, hexColor("#f0b830"));
    fillCircle(*t, 7, 9, 4, hexColor("#ffd860"));
    fillRect(*t, 7, 5, 8, 11, hexColor("#b07a18"));
    fillRect(*t, 5, 10, 5, 11, hexColor("#fff4c0"));  // the shine
    return t;
}

}  // namespace

void registerMenuArt(Engine& engine) {
    static const SpritePtr made[] = {Sprite::fromTexture(background(), 100, {0.5f, 0.5f}),
                                     Sprite::fromTexture(coinBadge(), 100, {0.5f, 0.5f})};
    auto& library = engine.system<SpriteLibrary>();
    for (const SpritePtr& s : made)
        if (!library.has(s->name)) library.registerSprite(s, kFolder);
}

}  // namespace minicade::content

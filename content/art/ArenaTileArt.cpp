// The 1 × 1 unit tiles. Every tile is opaque and its pattern is periodic in 16 pixels (details
// are placed with wrapped coordinates), so a field of them shows no seams.
#include "content/art/ArenaArtParts.h"

namespace minicade::content::arena_art {

namespace {

constexpr int kTile = 16;

// A base colour broken up by two other shades, chosen per pixel by `seed`.
std::shared_ptr<Texture> mottled(std::string name, Color base, Color light, Color dark, float lightShare,
                                 float darkShare, uint32_t seed) {
    auto tex = Texture::create(std::move(name), kTile, kTile, base);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float n = cellNoise(x, y, seed);
            if (n < lightShare) tex->setPixel(x, y, light);
            else if (n > 1 - darkShare) tex->setPixel(x, y, dark);
        }
    return tex;
}

SpritePtr grass() {
    auto tex = mottled("floor_grass", hexColor("#4a8a3c"), hexColor("#54944a"), hexColor("#427e36"), 0.12f, 0.1f, 11);
    const Color blade = hexColor("#78c058"), bladeTip = hexColor("#a6e078"), root = hexColor("#2c5a24");
    // A few tufts of two or three blades; the ones near an edge continue on the next tile.
    for (auto [x, y] : {std::pair{3, 11}, {11, 4}, {14, 14}}) {
        setWrapped(*tex, x, y - 1, root);
        setWrapped(*tex, x, y, blade);
        setWrapped(*tex, x, y + 1, bladeTip);
        setWrapped(*tex, x - 1, y, blade);
        setWrapped(*tex, x + 1, y - 1, root);
        setWrapped(*tex, x + 1, y, bladeTip);
    }
    return worldSprite(tex);
}

// Square slabs with dark joints along the tile's bottom and left edges and through its middle,
// offset per row of slabs; light and dark edges give each slab a bevel.
SpritePtr stoneFloor() {
    auto tex = mottled("floor_stone", hexColor("#8a8a92"), hexColor("#96969e"), hexColor("#7e7e86"), 0.15f, 0.15f, 23);
    const Color joint = hexColor("#4a4a54"), bevel = hexColor("#a8a8b2"), under = hexColor("#6c6c76");
    for (int row = 0; row < 2; ++row) {
        const int y0 = row * 8, shift = row * 4;
        for (int x = 0; x < kTile; ++x) {
            tex->setPixel(x, y0, joint);
            tex->setPixel(x, y0 + 7, bevel);
            tex->setPixel(x, y0 + 1, under);
        }
        for (int slab = 0; slab < 2; ++slab) {
            const int x0 = slab * 8 + shift;
            for (int y = y0; y < y0 + 8; ++y) {
                setWrapped(*tex, x0, y, joint);
                if (y > y0 && y < y0 + 7) setWrapped(*tex, x0 + 1, y, bevel);
            }
        }
    }
    setWrapped(*tex, 11, 11, under);
    setWrapped(*tex, 12, 10, under);
    setWrapped(*tex, 3, 4, under);
    return worldSprite(tex);
}

SpritePtr dirt() {
    auto tex = mottled("floor_dirt", hexColor("#8a6440"), hexColor("#9c7450"), hexColor("#74522e"), 0.14f, 0.14f, 37);
    const Color pebble = hexColor("#b8a088"), pebbleDark = hexColor("#4e3620");
    for (auto [x, y] : {std::pair{4, 12}, {11, 6}, {14, 14}, {1, 3}}) {
        setWrapped(*tex, x, y, pebble);
        setWrapped(*tex, x + 1, y, pebble);
        setWrapped(*tex, x, y - 1, pebbleDark);
        setWrapped(*tex, x + 1, y - 1, pebbleDark);
    }
    return worldSprite(tex);
}

// A worn path: dirt with flat stones set into it.
SpritePtr road() {
    auto tex = mottled("road", hexColor("#a08058"), hexColor("#b08e66"), hexColor("#8a6c48"), 0.12f, 0.12f, 41);
    const Color stone = hexColor("#a8a49c"), stoneLight = hexColor("#c4c0b8"), gap = hexColor("#5a4630");
    for (auto [x, y] : {std::pair{1, 1}, {9, 3}, {4, 9}, {12, 11}}) {
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 5; ++dx) setWrapped(*tex, x + dx, y + dy, dy == 3 ? stoneLight : stone);
        for (int dx = 0; dx < 5; ++dx) setWrapped(*tex, x + dx, y - 1, gap);
        for (int dy = 0; dy < 4; ++dy) setWrapped(*tex, x + 5, y + dy, gap);
    }
    return worldSprite(tex);
}

// Bricks of 8 × 4 pixels in courses offset by half a brick, lit from above.
SpritePtr wallStone() {
    auto tex = mottled("wall_stone", hexColor("#7a6a62"), hexColor("#86766e"), hexColor("#6e5e56"), 0.12f, 0.12f, 53);
    const Color mortar = hexColor("#2e2622"), light = hexColor("#9a8a80"), dark = hexColor("#5a4c46");
    for (int course = 0; course < 4; ++course) {
        const int y = course * 4, shift = course % 2 ? 4 : 0;
        for (int x = 0; x < kTile; ++x) {
            tex->setPixel(x, y, mortar);
            tex->setPixel(x, y + 3, light);
            tex->setPixel(x, y + 1, dark);
        }
        for (int x = shift; x < kTile + shift; x += 8)
            for (int dy = 0; dy < 4; ++dy) setWrapped(*tex, x, y + dy, mortar);
    }
    return worldSprite(tex);
}

// The top of a wall seen from above: dark capstones with a light rim on their upper edge.
SpritePtr wallTop() {
    auto tex = mottled("wall_top", hexColor("#4e4450"), hexColor("#5a5060"), hexColor("#443a46"), 0.12f, 0.12f, 61);
    const Color seam = hexColor("#221c26"), rim = hexColor("#6e6478");
    for (int x = 0; x < kTile; ++x) {
        tex->setPixel(x, 0, seam);
        tex->setPixel(x, 8, seam);
        tex->setPixel(x, 7, rim);
        tex->setPixel(x, 15, rim);
    }
    for (int y = 1; y < 8; ++y) {
        tex->setPixel(0, y, seam);
        tex->setPixel(8, y + 8, seam);
    }
    return worldSprite(tex);
}

}  // namespace

SpriteList makeTileSprites() {
    const std::string tiles = "Sprites/tiles";
    SpriteList out;
    for (SpritePtr s : {grass(), stoneFloor(), dirt(), wallStone(), wallTop(), road()}) out.push_back({s, tiles});
    return out;
}

}  // namespace minicade::content::arena_art

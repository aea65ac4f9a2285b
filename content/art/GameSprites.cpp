// The game's default pictures. Characters face right; pixel (0, 0) of each texture is its bottom left,
// but the rows below read top row first.
#include <vector>

#include "content/art/GameArt.h"
#include "content/art/GameArtParts.h"
#include "platform/art/PixelArt.h"

namespace minicade::content::game_art {

namespace {

// Fixes the world size of the pictures drawn at this scale: 16 pixels are 1 unit, the boss's 32
// are 2, and the 8-pixel items are half a unit.
constexpr float kPixelsPerUnit = 16;

SpritePtr character(std::string name, const std::vector<std::string_view>& rows, const Palette& palette,
                    Vec2 pivot = {0.5f, 0.1f}) {
    auto tex = pixelArt(name, rows, palette);
    return Sprite::fromTexture(tex, kPixelsPerUnit, pivot);
}

// Each letter is a key into this picture's own palette, and '.' marks a clear pixel, so it has no
// entry. 'e' repeats the outline's colour under its own key, so the eyes can be recoloured without
// touching the outline. A row must stay 16 characters wide when it is edited.
SpritePtr hero() {
    return character("hero",
                     {
                         "................",
                         ".....kkkkkk.....",
                         "....kHHHHHHk....",
                         "...kHHhhhhHHk...",
                         "...kHSSSSSSHk...",
                         "...kSSeSSeSSk...",
                         "...kSSSSSSSSk...",
                         "....kSSmmSSk....",
                         "...kkBBBBBBkk...",
                         "..kSkBBbbBBkSk..",
                         "..kSkBBBBBBkSk..",
                         "...kkyyyyyykk...",
                         "....kPPkkPPk....",
                         "....kPPk.kPPk...",
                         "...kbbbk.kbbbk..",
                         "................",
                     },
                     {{'k', hexColor("#1d1a2f")},
                      {'H', hexColor("#8a4b2a")},
                      {'h', hexColor("#b0683a")},
                      {'S', hexColor("#f2c29b")},
                      {'e', hexColor("#1d1a2f")},
                      {'m', hexColor("#c9806a")},
                      {'B', hexColor("#3b6fd1")},
                      {'b', hexColor("#2a4c94")},
                      {'y', hexColor("#e8c547")},
                      {'P', hexColor("#4a4e69")}});
}

// The five empty rows on top keep the texture at 16 × 16 like the other small characters, so the
// default pivot lands at the slime's base. Cropping them would move the pivot and change the
// sprite's size. The light patch sits at the upper left and the dark shade along the bottom.
SpritePtr slime() {
    return character("enemy_slime",
                     {
                         "................",
                         "................",
                         "................",
                         "................",
                         "................",
                         "......kkkk......",
                         "....kkGGGGkk....",
                         "...kGGggGGGGk...",
                         "..kGGgwGGGGGGk..",
                         "..kGGGGGGGGGGk..",
                         ".kGGGekGGekGGGk.",
                         ".kGGGGGGGGGGGGk.",
                         ".kGGGGGmmGGGGGk.",
                         ".kdGGGGGGGGGGdk.",
                         "..kkddddddddkk..",
                         "................",
                     },
                     {{'k', hexColor("#14301c")},
                      {'G', hexColor("#4fc15a")},
                      {'g', hexColor("#8ee68f")},
                      {'w', hexColor("#e9ffe9")},
                      {'e', hexColor("#102010")},
                      {'m', hexColor("#2c7a38")},
                      {'d', hexColor("#2f8a3c")}});
}

// The bat hangs in the air, so it passes a central pivot instead of the default one at the feet.
// The drawing fills rows 4 to 12 of 16, leaving about the same space above and below, which keeps
// the body close to that pivot.
SpritePtr bat() {
    return character("enemy_bat",
                     {
                         "................",
                         "................",
                         "................",
                         "................",
                         "kk....k..k....kk",
                         "kVk...kkkk...kVk",
                         "kVVk.kVVVVk.kVVk",
                         "kVVVkVVVVVVkVVVk",
                         ".kVVVVrVVrVVVVk.",
                         ".kVVVVVVVVVVVVk.",
                         "..kVvkVwwVkvVk..",
                         "..kvk.kVVk.kvk..",
                         "...k...kk...k...",
                         "................",
                         "................",
                         "................",
                     },
                     {{'k', hexColor("#1b0f26")},
                      {'V', hexColor("#7b3fa8")},
                      {'v', hexColor("#4e2470")},
                      {'r', hexColor("#ff4040")},
                      {'w', hexColor("#f0f0f0")}},
                     {0.5f, 0.5f});
}

// The sockets are two pixels wide and the red pupil takes the right one of each, which makes the
// front view look to the right as the other characters do. The same letter 'k' draws the outline,
// the empty sockets and the gaps between the bones, so changing its colour changes them together.
SpritePtr skeleton() {
    return character("enemy_skeleton",
                     {
                         "................",
                         ".....kkkkkk.....",
                         "....kWWWWWWk....",
                         "...kWWWWWWWWk...",
                         "...kWkkWWkkWk...",
                         "...kWkrWWkrWk...",
                         "...kWWWkkWWWk...",
                         "....kWkWkWWk....",
                         ".....kkkkkk.....",
                         "...kkGWGWGWkk...",
                         "..kWk.kWWk.kWk..",
                         "..kk.kGWGWk.kk..",
                         ".....kWkkWk.....",
                         ".....kWk.kWk....",
                         "....kWWk.kWWk...",
                         "................",
                     },
                     {{'k', hexColor("#22222a")},
                      {'W', hexColor("#e6e2d3")},
                      {'G', hexColor("#a9a596")},
                      {'r', hexColor("#e04848")}});
}

// The scale stays at 16 pixels per unit and the grid is 32 × 32, so the boss is bigger without its
// pixels looking coarser. The three empty rows at the bottom matter: they put the soles at the
// height of the pivot, 3.2 pixels up.
SpritePtr boss() {
    // Twice the size of the others: a horned demon.
    return character("enemy_boss",
                     {
                         "................................",
                         "......kk..................kk....",
                         ".....kYk..................kYk...",
                         ".....kYYk................kYYk...",
                         "......kYYk..kkkkkkkkkk..kYYk....",
                         "......kYYYkkRRRRRRRRRRkkYYYk....",
                         ".......kYkRRRRRRRRRRRRRRkYk.....",
                         "........kRRRRRRRRRRRRRRRRk......",
                         ".......kRRRRRRRRRRRRRRRRRRk.....",
                         ".......kRRROOOkRRRRkOOORRRk.....",
                         ".......kRRRkOOkRRRRkOOkRRRk.....",
                         ".......kRRRRkkRRRRRRkkRRRRk.....",
                         ".......kRRRRRRRRRRRRRRRRRRk.....",
                         "........kRRRkWkWkWkWkRRRk.......",
                         "........kRRRkkkkkkkkkRRRk.......",
                         ".........kRRRRRRRRRRRRRk........",
                         "......kkkkDRRRRRRRRRRRDkkkk.....",
                         ".....kRRRkDDRRRRRRRRRDDkRRRk....",
                         "....kRRRRkDDDDRRRRRDDDDkRRRRk...",
                         "...kRRRRkkDDDDDDDDDDDDDkkRRRRk..",
                         "...kRRRk.kDDDDDDDDDDDDDk.kRRRk..",
                         "...kYYk..kDDDDDDDDDDDDDk..kYYk..",
                         "...kYk...kDDDDDDDDDDDDDk...kYk..",
                         "....k....kDDDDDkkDDDDDDk....k...",
                         ".........kRRRRRk.kRRRRRk........",
                         ".........kRRRRk...kRRRRk........",
                         "........kRRRRRk...kRRRRRk.......",
                         "........kYYYYYk...kYYYYYk.......",
                         "........kkkkkkk...kkkkkkk.......",
                         "................................",
                         "................................",
                         "................................",
                     },
                     {{'k', hexColor("#1a0808")},
                      {'R', hexColor("#c0392b")},
                      {'D', hexColor("#7d2018")},
                      {'O', hexColor("#ffd23f")},
                      {'Y', hexColor("#f1e3c8")},
                      {'W', hexColor("#ffffff")}});
}

// For items and shots drawn on an 8 × 8 grid, half a unit wide. The pivot is the centre of the
// texture, so a rotated sprite turns about its middle rather than swinging around its base.
SpritePtr smallRound(std::string name, std::vector<std::string_view> rows, Palette palette) {
    return Sprite::fromTexture(pixelArt(std::move(name), rows, palette), kPixelsPerUnit, {0.5f, 0.5f});
}

// Has no dark rim; the orange on the right and lower sides gives the ball its edge. The last row
// is empty, so the ball's own middle lies half a pixel above the pivot.
SpritePtr projectile() {
    return smallRound("projectile",
                      {
                          "..yyyy..",
                          ".yYYYYy.",
                          "yYWWWYYo",
                          "yYWWWYYo",
                          "yYYWYYoo",
                          ".oYYYoo.",
                          "..oooo..",
                          "........",
                      },
                      {{'y', hexColor("#ffb347")}, {'Y', hexColor("#ffd36b")}, {'W', hexColor("#fff8e0")},
                       {'o', hexColor("#e0662a")}});
}

// Fills the whole 8 × 8 grid and is closed by a dark rim, which projectile lacks, so the two shots
// differ in outline as well as in colour.
SpritePtr enemyBullet() {
    return smallRound("enemy_bullet",
                      {
                          "..kkkk..",
                          ".kRRRRk.",
                          "kRrrRRRk",
                          "kRrRRRRk",
                          "kRRRRRRk",
                          "kRRRRRRk",
                          ".kRRRRk.",
                          "..kkkk..",
                      },
                      {{'k', hexColor("#5a0e1e")}, {'R', hexColor("#e8334a")}, {'r', hexColor("#ff9aa8")}});
}

// Highlight on the left, shade down the right side and along the bottom: the light comes from the
// upper left, as on the gem and the knob.
SpritePtr coin() {
    return smallRound("coin",
                      {
                          "..kkkk..",
                          ".kYYYYk.",
                          "kYWYYyYk",
                          "kYWYYyYk",
                          "kYYYYyYk",
                          "kYYYYyYk",
                          ".kyyyyk.",
                          "..kkkk..",
                      },
                      {{'k', hexColor("#7a5a00")}, {'Y', hexColor("#ffd43b")}, {'y', hexColor("#d9a400")},
                       {'W', hexColor("#fff6bf")}});
}

// Light facets on the left and dark ones on the right split the stone along its middle, which
// makes it look cut rather than round at this size.
SpritePtr gem() {
    return smallRound("gem",
                      {
                          "...kk...",
                          "..kCCk..",
                          ".kCWCck.",
                          "kCWCCcck",
                          "kCCCccck",
                          ".kCccck.",
                          "..kcck..",
                          "...kk...",
                      },
                      {{'k', hexColor("#0b4050")}, {'C', hexColor("#48d8f0")}, {'c', hexColor("#1f9bc0")},
                       {'W', hexColor("#e6fcff")}});
}

// Seven rows of drawing and one empty row below, so like projectile it sits half a pixel above the
// pivot.
SpritePtr heart() {
    return smallRound("heart",
                      {
                          ".kk..kk.",
                          "kRRkkRRk",
                          "kRWRRRRk",
                          "kRRRRRRk",
                          ".kRRRRk.",
                          "..kRRk..",
                          "...kk...",
                          "........",
                      },
                      {{'k', hexColor("#4a0b12")}, {'R', hexColor("#e0314b")}, {'W', hexColor("#ffc2cc")}});
}

// A floor tile with a few deterministic specks, so a field of them does not look flat.
SpritePtr floorTile() {
    auto tex = Texture::create("floor", 16, 16, hexColor("#3c5a3a"));
    const Color speck = hexColor("#4b6e47"), dark = hexColor("#324d31");
    // The fixed start value gives the same specks in every run; changing it, or the constants
    // below, moves them all.
    uint32_t seed = 12345;
    for (int i = 0; i < 22; ++i) {
        // A linear congruential step; the unsigned product wraps at 32 bits, which is well
        // defined.
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so the coordinates are
        // taken from bits 8 to 11 and 16 to 19. The first pass gives seed 3554416254 and so the
        // pixel (6, 12).
        int x = static_cast<int>((seed >> 8) % 16), y = static_cast<int>((seed >> 16) % 16);
        // Every third speck, starting with the first, is dark: 8 of the 22. Two may land on the
        // same pixel, where the later one wins.
        tex->setPixel(x, y, i % 3 ? speck : dark);
    }
    return Sprite::fromTexture(tex, kPixelsPerUnit, {0.5f, 0.5f});
}

SpritePtr wallTile() {
    auto tex = Texture::create("wall", 16, 16, hexColor("#6b5b53"));
    const Color mortar = hexColor("#3b302c"), light = hexColor("#857269");
    for (int row = 0; row < 4; ++row) {
        int y = row * 4;
        fillRect(*tex, 0, y, 15, y, mortar);
        // Odd courses shift by half a brick: their joints stand at x = 4 and 12, those of even
        // courses at 0 and 8. Four courses of 4 pixels fill the tile exactly, so the pattern
        // carries on across neighbouring tiles.
        int offset = row % 2 ? 4 : 0;
        for (int x = offset; x < 16; x += 8) fillRect(*tex, x, y, x, y + 3, mortar);
        // Drawn after the joints, so the light edge runs unbroken over their top pixel. In the
        // second course the joints show on rows 5 and 6, between the mortar on row 4 and this line
        // on row 7.
        fillRect(*tex, 0, y + 3, 15, y + 3, light);
    }
    return Sprite::fromTexture(tex, kPixelsPerUnit, {0.5f, 0.5f});
}

SpritePtr shadow() {
    auto tex = Texture::create("shadow", 16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // Measures from the pixel's centre, in units of the radii 8 and 4, so the ellipse
            // comes out symmetric and 1 is its rim. Pixel (0, 0) gives about 0.88 + 0.77 and stays
            // clear; (0, 3) gives about 0.88 + 0.02 and is painted.
            float dx = (static_cast<float>(x) + 0.5f - 8) / 8, dy = (static_cast<float>(y) + 0.5f - 4) / 4;
            // The same alpha throughout, so the ground shows through evenly and the rim is hard.
            if (dx * dx + dy * dy <= 1) tex->setPixel(x, y, Color{0, 0, 0, 0.35f});
        }
    return Sprite::fromTexture(tex, kPixelsPerUnit, {0.5f, 0.5f});
}

// 32 pixels at 32 per unit make one unit, in finer pixels than the other art to suit the soft
// edge. White has no hue of its own, so multiplying it by a tint gives the tint itself.
SpritePtr particle() {
    auto tex = Texture::create("particle", 32, 32);
    softDisc(*tex, Color::white(), 1, 1.2f);
    tex->smooth(true);
    return Sprite::fromTexture(tex, 32, {0.5f, 0.5f});
}

// 4 pixels at 4 per unit make exactly one unit, so a scale applied to this sprite is also its size
// in units.
SpritePtr white() {
    auto tex = Texture::create("white", 4, 4, Color::white());
    return Sprite::fromTexture(tex, 4, {0.5f, 0.5f});
}

// `edge` is the width in pixels of the border kept out of the stretched middle. It must be at
// least `radius`, or part of the rounded corners would be stretched with the box.
SpritePtr sliced(std::string name, int w, int h, int radius, Color border, Color fill, Color highlight, float edge) {
    auto tex = Texture::create(name, w, h);
    roundedBox(*tex, radius, border, fill, highlight);
    // UI pieces use 100 pixels per unit, not kPixelsPerUnit.
    auto s = Sprite::fromTexture(tex, 100, {0.5f, 0.5f});
    s->border = {edge, edge, edge, edge};
    return s;
}

// One flat colour with no border or corners, so the bar can be stretched to any length without
// distortion.
SpritePtr bar(std::string name, Color fill) {
    auto tex = Texture::create(name, 16, 8, fill);
    return Sprite::fromTexture(tex, 100, {0.5f, 0.5f});
}

SpritePtr knob() {
    auto tex = Texture::create("ui_knob", 32, 32);
    // Painted back to front: the second disc leaves 1.5 pixels of the dark one showing as a rim,
    // and the small one is the glint. It sits up and to the left because y grows upwards. Swapping
    // the order would bury the smaller discs.
    fillCircle(*tex, 16, 16, 15.5f, hexColor("#20242c"));
    fillCircle(*tex, 16, 16, 14, hexColor("#e8e8f0"));
    fillCircle(*tex, 13, 19, 5, hexColor("#ffffff"));
    tex->smooth(true);
    return Sprite::fromTexture(tex, 100, {0.5f, 0.5f});
}

SpritePtr joystickRing() {
    auto tex = Texture::create("ui_joystick", 64, 64);
    fillCircle(*tex, 32, 32, 31.5f, Color{1, 1, 1, 0.55f});
    // The radius is 2.5 pixels less than the disc before it, and that difference is the visible
    // ring. At 64 pixels the ring is twice as wide as the knob at the same scale.
    fillCircle(*tex, 32, 32, 29, Color{0.1f, 0.12f, 0.16f, 0.35f});
    tex->smooth(true);
    return Sprite::fromTexture(tex, 100, {0.5f, 0.5f});
}

}  // namespace

std::vector<NamedSprite> makeDefaultSprites() {
    std::vector<NamedSprite> out;
    // Takes both arguments by value and moves them into the list, so the sprite pointer and the
    // folder name are not copied again.
    auto add = [&](SpritePtr s, std::string folder) { out.push_back({std::move(s), std::move(folder)}); };
    // The order of these calls is the order of registration and of gameSpriteNames. The folder
    // goes with the sprite to the library, while the name comes from the texture made in each
    // function.
    add(hero(), "Sprites/characters");
    add(slime(), "Sprites/enemies");
    add(bat(), "Sprites/enemies");
    add(skeleton(), "Sprites/enemies");
    add(boss(), "Sprites/enemies");
    add(projectile(), "Sprites/projectiles");
    add(enemyBullet(), "Sprites/projectiles");
    add(coin(), "Sprites/items");
    add(gem(), "Sprites/items");
    add(heart(), "Sprites/items");
    add(floorTile(), "Sprites/tiles");
    add(wallTile(), "Sprites/tiles");
    add(shadow(), "Sprites/effects");
    add(particle(), "Sprites/effects");
    add(white(), "Sprites");
    // Corner radius 5 inside an edge of 7 keeps the curves in the fixed corners; of the 24 pixels,
    // the middle 10 stretch.
    add(sliced("ui_panel", 24, 24, 5, hexColor("#0f1422"), hexColor("#2b3350"), hexColor("#3d4873"), 7), "UI");
    add(sliced("ui_button", 24, 24, 5, hexColor("#1c1208"), hexColor("#e0a43a"), hexColor("#ffd27a"), 7), "UI");
    add(bar("ui_bar_bg", hexColor("#1a1d26")), "UI");
    // White like the particle, so a tint decides the colour of the filled part, while the
    // background has a fixed dark one.
    add(bar("ui_bar_fill", Color::white()), "UI");
    add(knob(), "UI");
    add(joystickRing(), "UI");
    return out;
}

}  // namespace minicade::content::game_art

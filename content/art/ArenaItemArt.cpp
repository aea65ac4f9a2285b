// Weapons, projectiles and loot. Things that point, point right (+x), the direction a rotation of
// 0 degrees faces; every pivot is the picture's centre.
#include <algorithm>
#include <cmath>

#include "content/art/ArenaArtParts.h"

namespace minicade::content::arena_art {

namespace {

// Drawn in full rather than mirrored, because the glint and the dark spots on the gem are not the
// same on both sides.
SpritePtr amulet() {
    return rowsSprite("weapon_amulet",
                      {
                          "...kk..kk...",
                          "...kYkkYk...",
                          "....kYYk....",
                          "...kkYYkk...",
                          "..kYYYYYYk..",
                          ".kYkBBBBkYk.",
                          ".kYBbWBBBYk.",
                          ".kYBWBBBBYk.",
                          ".kYBBBBBbYk.",
                          ".kYkBBBbkYk.",
                          "..kyYYYYyk..",
                          "...kkkkkk...",
                      },
                      {{'k', hexColor("#2a1c06")}, {'Y', hexColor("#f2c43a")}, {'y', hexColor("#b08418")},
                       {'B', hexColor("#3a8cf0")}, {'b', hexColor("#1e4ea8")}, {'W', hexColor("#d8f0ff")}});
}

// A glowing orb: a bright core, a rim of the darker shade and a highlight.
SpritePtr orb(std::string name, int size, Color light, Color mid, Color dark, Color ink) {
    // The name becomes the texture's name. The four colours run from the core outwards and share
    // one type, so swapping two of them still compiles and only shows in the picture.
    auto tex = Texture::create(name, size, size);
    // The radius stops one pixel short of the edge to leave room for the outline. A size of 12
    // gives c = 6 and r = 5, a size of 8 gives c = 4 and r = 3.
    const float c = static_cast<float>(size) / 2, r = c - 1;
    fillCircle(*tex, c, c, r, dark);
    // Each smaller circle moves a little further left and up, so the dark rim stays widest at the
    // bottom right. They must be painted from the largest to the smallest.
    fillCircle(*tex, c - 0.4f, c + 0.4f, r - 1, mid);
    // The lower limit matters for small orbs: at size 8, r - 2.5 is only 0.5, so the core gets
    // radius 1 instead. At size 12 it is 2.5 and the limit has no effect.
    fillCircle(*tex, c - 1, c + 1, std::max(r - 2.5f, 1.f), light);
    // The highlight sits left of and just above the centre, at (4, 7) for size 12 and (2, 5) for
    // size 8, so it has to be painted after the core.
    tex->setPixel(static_cast<int>(c) - 2, static_cast<int>(c) + 1, Color::white());
    traceOutline(*tex, ink);
    return worldSprite(tex);
}

SpritePtr sword() {
    // The grip is at the left and the tip at the right, where the longest row ends. The blade is
    // lit along its upper rows and dark along the lowest one.
    return rowsSprite("weapon_sword",
                      {
                          "....kk..............",
                          "...kYk.kkkkkkkkkkk..",
                          "kkkkYkkWWWWWWWWWWWk.",
                          "kbbbYYkWWWWWWWWWWWWk",
                          "kbbbYYksssssssssssk.",
                          "kkkkYkkkkkkkkkkkkk..",
                          "...kYk..............",
                          "....kk..............",
                      },
                      {{'k', hexColor("#16161e")}, {'W', hexColor("#e6eaf2")}, {'s', hexColor("#9aa2b4")},
                       {'Y', hexColor("#e0b040")}, {'b', hexColor("#6a3c1c")}});
}

SpritePtr icepickGun() {
    // The empty last row counts. With ten rows the centre, and so the pivot, lies just below the
    // fifth row, at the lower edge of the barrel. Dropping that row would move the pivot up into
    // the middle of the fifth.
    return rowsSprite("weapon_icepick_gun",
                      {
                          "....kkk.........",
                          "...kIIIkk.......",
                          "..kIiiIIIkkkkkk.",
                          "kkkWWWWWWWWWCCCk",
                          "kbbWwwwwwwwwCCk.",
                          "kbbkkkWWkkkkkk..",
                          ".kbbk.kWk.......",
                          "..kbbk.kk.......",
                          "...kkk..........",
                          "................",
                      },
                      {{'k', hexColor("#0c1a26")}, {'I', hexColor("#a8e8ff")}, {'i', hexColor("#e8fbff")},
                       {'W', hexColor("#5a7a94")}, {'w', hexColor("#3a5066")}, {'C', hexColor("#7fd8ff")},
                       {'b', hexColor("#6a4424")}});
}

SpritePtr icepickBullet() {
    // The shot is lit on its upper side and dark below. This shading is part of the picture, so it
    // turns with it when the shot is rotated.
    return rowsSprite("bullet_icepick",
                      {
                          "..kkkkkkkkkk....",
                          ".kCCIIIIIIIIkk..",
                          "kCIiiiiiiiiiIIkk",
                          "kCIIIIIIIIIIccck",
                          ".kCcccccccccckk.",
                          "..kkkkkkkkkkk...",
                      },
                      {{'k', hexColor("#0e2a40")}, {'C', hexColor("#4ab0e0")}, {'c', hexColor("#2a7ab0")},
                       {'I', hexColor("#a8e8ff")}, {'i', hexColor("#f0fcff")}});
}

SpritePtr rune() {
    // The same from left to right and from top to bottom, so unlike the sword or the gun it has no
    // front and looks unchanged after half a turn.
    return rowsSprite("bullet_rune",
                      {
                          "...kkkk...",
                          "..kBBBBk..",
                          ".kBWbbWBk.",
                          "kBbbWWbbBk",
                          "kBbWbbWbBk",
                          "kBbWbbWbBk",
                          "kBbbWWbbBk",
                          ".kBWbbWBk.",
                          "..kBBBBk..",
                          "...kkkk...",
                      },
                      {{'k', hexColor("#0a1440")}, {'B', hexColor("#4a7cf8")}, {'b', hexColor("#2a44b0")},
                       {'W', hexColor("#c8f0ff")}});
}

// A crescent of light bulging towards +x.
SpritePtr swordWave() {
    auto tex = Texture::create("sword_wave", 12, 20);
    // All three centres lie near the left edge, so mainly the right-hand curve of each ellipse
    // lands in the picture.
    fillEllipse(*tex, 4, 10, 7.5f, 9.5f, hexColor("#8ad4ff"));
    fillEllipse(*tex, 3.5f, 10, 6.5f, 8.5f, hexColor("#e8f8ff"));
    // This cuts the hollow out of the two shapes before it. Along the middle row the cut ends at x
    // = 8, the white at 10 and the blue at 11.5, which leaves a crescent 3.5 thick that thins
    // towards its ends. It relies on the fill replacing pixels, since blending a clear colour
    // would change nothing.
    fillEllipse(*tex, 1.5f, 10, 6.5f, 9, Color::clear());
    // Traced after the cut so that the hollow inner edge gets a line as well.
    traceOutline(*tex, hexColor("#14345a"));
    return worldSprite(tex);
}

SpritePtr gemBig() {
    // The full dark row splits the gem into its upper and lower facets. Shades go from 'M' at the
    // left through 'm' to 'd' at the lower right.
    return rowsSprite("gem_big",
                      {
                          "....kkkk....",
                          "...kMMMMk...",
                          "..kMWMMmmk..",
                          ".kMWMMMmmmk.",
                          "kMMMMMMmmmmk",
                          "kkkkkkkkkkkk",
                          "kMMMMmmmmddk",
                          ".kMMMmmmddk.",
                          "..kMMmmddk..",
                          "...kMmddk...",
                          "....kddk....",
                          ".....kk.....",
                      },
                      {{'k', hexColor("#2a0a3a")}, {'M', hexColor("#d860f0")}, {'m', hexColor("#a030c0")},
                       {'d', hexColor("#6a1884")}, {'W', hexColor("#fce0ff")}});
}

SpritePtr bloodBag() {
    // The hollow square of 'W' letters is the label on the bag. 'r' lights the left side, while
    // 'D' shades the right side and the bottom.
    return rowsSprite("blood_bag",
                      {
                          "...kkkk...",
                          "...kwwk...",
                          "..kkkkkk..",
                          ".kRRRRRRk.",
                          "kRrRRRRRRk",
                          "kRrWWWWRDk",
                          "kRRWRRWRDk",
                          "kRRWWWWRDk",
                          "kRRRRRRRDk",
                          "kRRRRRRDDk",
                          ".kDDDDDDk.",
                          "..kkkkkk..",
                      },
                      {{'k', hexColor("#3a0810")}, {'R', hexColor("#d0283c")}, {'r', hexColor("#ff7a88")},
                       {'D', hexColor("#8a1424")}, {'W', hexColor("#f8f0f0")}, {'w', hexColor("#c8c8d0")}});
}

}  // namespace

SpriteList makeItemSprites() {
    // The second half of each entry below is one of these folders. Weapons and the shots they fire
    // are separate pictures in separate folders, so a change of colour to one has to be made to
    // the other by hand.
    const std::string weapons = "Sprites/weapons", shots = "Sprites/projectiles", items = "Sprites/items";
    return {
        {amulet(), weapons},
        {orb("weapon_throwing_gossip", 12, hexColor("#ffb0e8"), hexColor("#f060c0"), hexColor("#a02a80"),
             hexColor("#3a0a2c")),
         weapons},
        {orb("weapon_rotating_gossip", 12, hexColor("#b0fff0"), hexColor("#40d8c0"), hexColor("#1a8a7c"),
             hexColor("#06302a")),
         weapons},
        {sword(), weapons},
        {icepickGun(), weapons},
        {icepickBullet(), shots},
        {orb("bullet_gossip", 8, hexColor("#ffd0f0"), hexColor("#f070c8"), hexColor("#b03090"), hexColor("#3a0a2c")),
         shots},
        {rune(), shots},
        {swordWave(), shots},
        {orb("bullet_boss", 12, hexColor("#ffe070"), hexColor("#ff7a20"), hexColor("#c02010"), hexColor("#300404")),
         shots},
        {gemBig(), items},
        {bloodBag(), items},
    };
}

}  // namespace minicade::content::arena_art

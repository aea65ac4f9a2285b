// The arena's props: chests, crates, the fountain, the door, the portal, the stone pad the chests
// stand on, plants, rocks, torches and clouds. Rounded shapes are drawn, shaded from the top left
// and outlined; boxy ones are drawn from rows.
#include <cmath>
#include <numbers>

#include "content/art/ArenaArtParts.h"

namespace minicade::content::arena_art {

namespace {

// Shared by both chests and both crates, so a change here recolours all four. 'd' and 'e' are used
// by the open chest alone. It is filled during static initialisation, so a maker called from
// another file's static initialiser could find it still empty.
const Palette kWood = {{'k', hexColor("#24140a")}, {'W', hexColor("#b0703a")}, {'w', hexColor("#7a4620")},
                       {'l', hexColor("#d8975a")}, {'Y', hexColor("#f0c040")}, {'y', hexColor("#a87c18")},
                       {'G', hexColor("#ffe070")}, {'d', hexColor("#3a1e0c")}, {'e', hexColor("#fff8d0")}};

SpritePtr chestClosed() {
    // The eight rows from the one with the first "YY" in its middle down to the last dark row are
    // the front of the box. chestOpen() repeats them letter for letter, so edit both together or
    // the box will change when it opens.
    return rowsSprite("item_chest",
                      {
                          "..kkkkkkkkkkkk..",
                          ".kllllllllllllk.",
                          "kWWYWWWWWWWWYWWk",
                          "kWWYWWWWWWWWYWWk",
                          "kwwYwwwkkwwwYwwk",
                          "kkkkkkkYYkkkkkkk",
                          "kWWYWWkGYkWWYWWk",
                          "kWWYWWkyykWWYWWk",
                          "kWWYWWWkkWWWYWWk",
                          "kWWYWWWWWWWWYWWk",
                          "kwwYwwwwwwwwYwwk",
                          "kwwywwwwwwwwywwk",
                          ".kkkkkkkkkkkkkk.",
                          "................",
                      },
                      kWood);
}

// The lid stands open behind the box, its dark inside towards us, over a heap of gold.
SpritePtr chestOpen() {
    // From the top: five rows of open lid, three of gold in front of it, then the same box front
    // as the closed chest. The 'e' letters are glints on the gold.
    return rowsSprite("chest_open",
                      {
                          "..kkkkkkkkkkkk..",
                          ".kwwwwwwwwwwwwk.",
                          ".kwddddddddddwk.",
                          ".kwddddddddddwk.",
                          ".kwdddGeGdddGwk.",
                          "kkkdGGYGGGdGYGkk",
                          "kdGYGGGGGYGGGGdk",
                          "kGYGeGYGGGGeGYGk",
                          "kkkkkkkYYkkkkkkk",
                          "kWWYWWkGYkWWYWWk",
                          "kWWYWWkyykWWYWWk",
                          "kWWYWWWkkWWWYWWk",
                          "kWWYWWWWWWWWYWWk",
                          "kwwYwwwwwwwwYwwk",
                          "kwwywwwwwwwwywwk",
                          ".kkkkkkkkkkkkkk.",
                      },
                      kWood);
}

SpritePtr crate() {
    // The two braces follow the row number, counted from 0 at the top. From row 3 to row 12 the
    // light one is at column = row and the dark one at column = 15 - row, so they cross in the
    // middle, at columns 7 and 8. Keep that rule if the size changes.
    return rowsSprite("crate",
                      {
                          "kkkkkkkkkkkkkkkk",
                          "kllllllllllllllk",
                          "klwwwwwwwwwwwwlk",
                          "kwWlWWWWWWWWwWwk",
                          "kwWWlWWWWWWwWWwk",
                          "kwWWWlWWWWwWWWwk",
                          "kwWWWWlWWwWWWWwk",
                          "kwWWWWWlwWWWWWwk",
                          "kwWWWWWwlWWWWWwk",
                          "kwWWWWwWWlWWWWwk",
                          "kwWWWwWWWWlWWWwk",
                          "kwWWwWWWWWWlWWwk",
                          "kwWwWWWWWWWWlWwk",
                          "klwwwwwwwwwwwwlk",
                          "kwwwwwwwwwwwwwwk",
                          "kkkkkkkkkkkkkkkk",
                      },
                      kWood);
}

SpritePtr crateBroken() {
    // The canvas is the same 16 by 16 as the whole crate. The five empty rows on top keep that
    // size and leave the wreck on the bottom edge, where the crate stood.
    return rowsSprite("crate_broken",
                      {
                          "................",
                          "................",
                          "................",
                          "................",
                          "................",
                          "......kk........",
                          ".....klWk.......",
                          "....klWWk...kk..",
                          "...kkWWk...klWk.",
                          "..klWWkkkkklWWk.",
                          ".klWWkllllllWWk.",
                          ".kWwkWWWWWWkwk..",
                          "kkkkwwwwwwwwkkkk",
                          "kllllkkkkklllllk",
                          "kwwwwk...kwwwwwk",
                          "kkkkkk...kkkkkkk",
                      },
                      kWood);
}

// Shades a drawn round shape: lighter towards the top left, darker towards the bottom right.
void shadeRound(Texture& t, float cx, float cy, float r, Color light, Color dark) {
    // Visits the whole texture, not just the circle's box, which is fine for pictures this small.
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            // Measures from the middle of the pixel and divides by the radius, so the circle's
            // edge lies at distance 1 whatever its size.
            float dx = (static_cast<float>(x) + 0.5f - cx) / r, dy = (static_cast<float>(y) + 0.5f - cy) / r;
            float d = dx * dx + dy * dy;
            if (d > 1) continue;
            // As y grows upwards, dx - dy is lowest at the top left and highest at the bottom
            // right, between about -1.41 and 1.41. The point (-0.6, 0.6) gives -1.2 and turns
            // light, (0.6, -0.6) gives 1.2 and turns dark, and (0.6, 0.6) gives 0 and keeps its
            // colour. The limits differ, so the dark band is wider than the light one.
            if (dx - dy < -0.9f) paintOver(t, x, y, light);
            else if (dx - dy > 0.7f) paintOver(t, x, y, dark);
        }
}

SpritePtr fountain() {
    auto tex = Texture::create("fountain", 32, 32);
    const Color stone = hexColor("#a0a0a8"), stoneDark = hexColor("#6a6a74"), stoneLight = hexColor("#c8c8d0");
    const Color water = hexColor("#3a8ce0"), waterLight = hexColor("#8ad0ff"), waterDeep = hexColor("#2060b0");
    // The basin is built from the outside in. The stone lies one pixel higher than the dark
    // ellipse, so a dark strip stays visible along the bottom as the basin's outer wall. The two
    // water ellipses do the same for its depth.
    fillEllipse(*tex, 16, 10, 15, 9, stoneDark);
    fillEllipse(*tex, 16, 11, 15, 8.5f, stone);
    fillEllipse(*tex, 16, 12, 12.5f, 6.5f, waterDeep);
    fillEllipse(*tex, 16, 12.5f, 11.5f, 5.5f, water);
    // The remainder scatters the glints a little: x = 8, 20 and 23 land on y = 14 and x = 12 on y
    // = 12.
    for (int x : {8, 12, 20, 23}) tex->setPixel(x, 12 + x % 3, waterLight);
    // The spout column with a jet falling back into the basin.
    fillRect(*tex, 14, 12, 17, 22, stone);
    // The outer two columns of the spout are repainted light and dark so that it looks round.
    fillRect(*tex, 14, 12, 14, 22, stoneLight);
    fillRect(*tex, 17, 12, 17, 22, stoneDark);
    fillEllipse(*tex, 16, 23, 4, 1.8f, stoneLight);
    fillRect(*tex, 15, 24, 16, 29, waterLight);
    // The jet widens at its top, and the single pixels after it step outwards and down on both
    // sides as falling drops, the lower ones in the darker water colour.
    fillRect(*tex, 13, 28, 18, 29, waterLight);
    tex->setPixel(12, 27, waterLight);
    tex->setPixel(19, 27, waterLight);
    tex->setPixel(12, 26, water);
    tex->setPixel(19, 26, water);
    // The comparison counts as 0 or 1, so y alternates: 5 at x = 4, 12 and 20, and 6 at x = 8, 16
    // and 24. This gives a broken row of light stones along the front.
    for (int x = 4; x <= 27; x += 4) tex->setPixel(x, 5 + (x % 8 == 0), stoneLight);
    traceOutline(*tex, hexColor("#1c1c24"));
    return worldSprite(tex);
}

const std::vector<std::string_view>& doorRows() {
    // Built on the first call and kept, since the caller gets a reference. The views point at
    // string literals, which live as long as the program. Both doors start from these rows.
    static const std::vector<std::string_view> rows = {
        ".....kkkkkk.....",
        "...kkSSSSSSkk...",
        "..kSSkkkkkkSSk..",
        ".kSSkWWWlWWkSSk.",
        ".kSkWWWWlWWWkSk.",
        "kSSkWWWWlWWWkSSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkkkkkkkkkkkkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWYYkSk",
        "kSkWWWWWlWWYykSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkkkkkkkkkkkkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkWWWWWlWWWWkSk",
        "kSkwwwwwlwwwwkSk",
        "kSkwwwwwwwwwwkSk",
        "kssk........ksSk",
        "kssk........kssk",
        "kkkk........kkkk",
    };
    return rows;
}

Palette doorPalette() {
    // Returned by value, so doorOpen() can add a colour to its own copy without touching the
    // closed door.
    return {{'k', hexColor("#1c140e")}, {'S', hexColor("#8a8a94")}, {'s', hexColor("#5e5e68")},
                       {'W', hexColor("#8a5428")}, {'w', hexColor("#5e3416")}, {'l', hexColor("#6a3c1a")},
                       {'Y', hexColor("#f0c040")}, {'y', hexColor("#a87c18")}};
}

SpritePtr door() { return rowsSprite("door", doorRows(), doorPalette()); }

// The door swung open: inside the stone frame the leaf stands edge-on against the dark room.
SpritePtr doorOpen() {
    // Copied into real strings because the shared rows are views of literals and cannot be edited.
    std::vector<std::string> open(doorRows().begin(), doorRows().end());
    // The three outer rows and columns on every side are left alone, as they hold the frame and
    // the gap at its foot. Adding 3 on the left, rather than subtracting it from the unsigned
    // size, avoids wrapping round for a short list.
    for (size_t y = 3; y + 3 < open.size(); ++y)
        for (size_t x = 3; x + 3 < open[y].size(); ++x)
            if (open[y][x] != 'S') open[y][x] = x == 3 ? 'W' : x == 4 ? 'w' : 'd';
    // These views point into the strings above, so those must stay alive and unchanged until the
    // sprite is built.
    std::vector<std::string_view> rows(open.begin(), open.end());
    Palette palette = doorPalette();
    // The closed door has no 'd' in its palette, so the colour of the dark room is added here.
    palette['d'] = hexColor("#0c0a10");
    return rowsSprite("door_open", rows, palette);
}


// A ring of swirling violet light around a dark centre.
SpritePtr portal() {
    auto tex = Texture::create("portal", 32, 32);
    const Color outer = hexColor("#6a2ab8"), mid = hexColor("#a05af0"), bright = hexColor("#e0b8ff");
    const Color core = hexColor("#1c0a36"), coreMid = hexColor("#34145e");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre is at 16, 16, where four pixels meet, so distances are taken from pixel
            // middles to keep the ring even on all sides.
            float dx = static_cast<float>(x) + 0.5f - 16, dy = static_cast<float>(y) + 0.5f - 16;
            float d = std::sqrt(dx * dx + dy * dy);
            // A radius of 14.5 in a half width of 16 leaves a clear margin for the outline.
            if (d > 14.5f) continue;
            float angle = std::atan2(dy, dx);
            // Spiral arms: the phase turns with the distance from the centre.
            float arm = std::sin(angle * 3 + d * 0.55f);
            // The distance picks the band and the arm picks the shade inside it. At angle 0 and
            // distance 10 the sine of 5.5 is about -0.71, so the pixel is mid. At distance 3 the
            // sine of 1.65 is almost 1, so an arm of mid runs through the dark core.
            Color c = d > 12  ? outer
                      : d > 8 ? (arm > 0.3f ? bright : mid)
                              : (arm > 0.5f ? mid : d > 5 ? coreMid : core);
            tex->setPixel(x, y, c);
        }
    traceOutline(*tex, hexColor("#12051e"));
    return worldSprite(tex);
}

// A round stone platform with a ring of glyphs, seen from above.
SpritePtr stonePad() {
    auto tex = Texture::create("stone_pad", 24, 24);
    const Color stone = hexColor("#8c8c96"), dark = hexColor("#60606c"), light = hexColor("#b4b4be");
    const Color glyph = hexColor("#6ad0e8");
    // The dark disc shows below the stone one, which is smaller and half a pixel higher, and so
    // gives the platform a thick lower edge.
    fillCircle(*tex, 12, 12, 11, dark);
    fillCircle(*tex, 12, 12.5f, 10.2f, stone);
    // Shading comes before the inner circles, so it stays on the outer ring while the middle
    // remains flat.
    shadeRound(*tex, 12, 12, 11, light, dark);
    // A dark disc with a stone disc one pixel smaller on top leaves a thin groove between them.
    fillCircle(*tex, 12, 12, 6.5f, dark);
    fillCircle(*tex, 12, 12, 5.5f, stone);
    for (int i = 0; i < 8; ++i) {
        // Eight glyphs, 45 degrees apart, at radius 8.3, which is between the groove at 6.5 and
        // the rim. Pixel numbers name a pixel's corner, so the disc's centre of 12 is 11.5 here.
        // For i = 0 x is 19.8 and rounds to 20; for i = 1 both values are about 17.4 and round to
        // 17.
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        tex->setPixel(static_cast<int>(std::lround(11.5f + 8.3f * std::cos(a))),
                      static_cast<int>(std::lround(11.5f + 8.3f * std::sin(a))), glyph);
    }
    traceOutline(*tex, hexColor("#1e1e26"));
    return worldSprite(tex);
}

SpritePtr tree() {
    auto tex = Texture::create("tree", 32, 40);
    const Color bark = hexColor("#6a4020"), barkDark = hexColor("#42260e");
    // The trunk fills rows 1 to 14, so it ends right where the largest puff of leaves begins, at
    // 26 - 11 = 15.
    fillRect(*tex, 13, 1, 18, 14, bark);
    fillRect(*tex, 17, 1, 18, 14, barkDark);
    // The wider foot is painted last and covers the shaded side of the trunk in its two rows.
    fillRect(*tex, 11, 1, 20, 2, bark);
    const Color leaf = hexColor("#3a9a3a"), leafLight = hexColor("#6cc850"), leafDark = hexColor("#226a2a");
    struct Puff {
        float x, y, r;
    };
    // All dark puffs are painted before any light one. Finishing the puffs one at a time would
    // draw dark rims across leaves that are already done.
    for (Puff p : {Puff{16, 26, 11}, Puff{8, 21, 6.5f}, Puff{24, 21, 6.5f}, Puff{11, 31, 7}, Puff{21, 31, 7},
                   Puff{16, 34, 5}})
        fillCircle(*tex, p.x, p.y, p.r, leafDark);
    // The same six puffs again. With the offsets in the call each ends up half a pixel left, one
    // pixel higher and 1.5 smaller than its dark twin, so the shadow stays at the lower right:
    // (16, 26) with radius 11 becomes (15.5, 27) with 9.5.
    for (Puff p : {Puff{15.5f, 26.5f, 10}, Puff{7.5f, 21.5f, 5.5f}, Puff{23.5f, 21.5f, 5.5f}, Puff{10.5f, 31.5f, 6},
                   Puff{20.5f, 31.5f, 6}, Puff{15.5f, 34.5f, 4}})
        fillCircle(*tex, p.x, p.y + 0.5f, p.r - 0.5f, leaf);
    for (Puff p : {Puff{9, 33, 2.5f}, Puff{19, 34, 2.5f}, Puff{6, 23, 2}, Puff{14, 28, 2.5f}})
        fillCircle(*tex, p.x, p.y, p.r, leafLight);
    for (int i = 0; i < 14; ++i) {
        // For noise from 0 up to 1 this puts the specks at x 4 to 27 and y 17 to 34, inside the
        // crown. The second argument differs for x and y, as equal noise for both would line the
        // specks up on a diagonal.
        int x = 4 + static_cast<int>(cellNoise(i, 1, 7) * 24), y = 17 + static_cast<int>(cellNoise(i, 2, 7) * 18);
        paintOver(*tex, x, y, leafDark);
    }
    traceOutline(*tex, hexColor("#0e200e"));
    return worldSprite(tex);
}

SpritePtr rock() {
    auto tex = Texture::create("rock", 16, 12);
    fillEllipse(*tex, 8, 5.5f, 7, 5, hexColor("#7c7c88"));
    // A smaller, darker lump low on the right breaks up the plain oval.
    fillEllipse(*tex, 11.5f, 4, 3.5f, 3, hexColor("#6a6a76"));
    shadeRound(*tex, 8, 5.5f, 7, hexColor("#a8a8b4"), hexColor("#54545e"));
    // Two diagonal pixels make a crack. They follow the shading so that it cannot recolour them.
    tex->setPixel(6, 6, hexColor("#54545e"));
    tex->setPixel(7, 5, hexColor("#54545e"));
    traceOutline(*tex, hexColor("#1c1c22"));
    return worldSprite(tex);
}

SpritePtr bush() {
    auto tex = Texture::create("bush", 16, 12);
    const Color leaf = hexColor("#3e9e3a"), dark = hexColor("#246a26"), light = hexColor("#72cc56");
    fillCircle(*tex, 5, 4.5f, 4, leaf);
    fillCircle(*tex, 11, 4.5f, 4, leaf);
    fillCircle(*tex, 8, 6.5f, 4.5f, leaf);
    // Recolours the lowest three rows of the leaves as shadow, so it has to follow the three
    // circles.
    fillRect(*tex, 2, 1, 13, 3, dark);
    // The first pair is written out because the list takes its element type from it; the bare
    // braces after it could not supply one.
    for (auto [x, y] : {std::pair{6, 8}, {7, 9}, {3, 6}, {11, 7}, {12, 6}}) tex->setPixel(x, y, light);
    tex->setPixel(9, 4, hexColor("#e04848"));
    // This berry lies inside the dark band, which would hide it if painted later.
    tex->setPixel(4, 3, hexColor("#e04848"));
    traceOutline(*tex, hexColor("#0e240e"));
    return worldSprite(tex);
}

SpritePtr torch() {
    // 'W' is used both in the heart of the flame and on the pole, so a change to it shows in both
    // places. The 'G' row is the metal cup between them.
    return rowsSprite("torch",
                      {
                          "...kk...",
                          "..kYk...",
                          "..kYYk..",
                          ".kYOYk..",
                          ".kOWOYk.",
                          "kYOWWOk.",
                          "kORWWRYk",
                          "kRRORRRk",
                          ".kRRRRk.",
                          ".kkkkkk.",
                          ".kGGGGk.",
                          "..kWWk..",
                          "..kWwk..",
                          "..kWwk..",
                          "..kWwk..",
                          "..kWwk..",
                          "..kWwk..",
                          "..kWwk..",
                          ".kwwwwk.",
                          ".kkkkkk.",
                      },
                      {{'k', hexColor("#1e1008")}, {'Y', hexColor("#ffd84a")}, {'O', hexColor("#ff9a2a")},
                       {'R', hexColor("#e04a1a")}, {'W', hexColor("#8a5a30")}, {'w', hexColor("#5a3818")},
                       {'G', hexColor("#8a8a94")}});
}

SpritePtr cloud() {
    auto tex = Texture::create("cloud", 48, 24);
    const Color white = hexColor("#f4f8ff"), shade = hexColor("#c4d0e4"), deep = hexColor("#9aa8c4");
    struct Puff {
        float x, y, r;
    };
    // The small puff at the far left has no white partner in the later loop, so that end of the
    // cloud stays in shade.
    for (Puff p : {Puff{12, 9, 7}, Puff{22, 13, 9}, Puff{33, 12, 8}, Puff{40, 8, 5.5f}, Puff{6, 7, 4.5f}})
        fillCircle(*tex, p.x, p.y, p.r, shade);
    // The dark underside goes between the two sets of puffs: over the shaded ones, but under the
    // white ones, which partly hang over its upper rows.
    fillRect(*tex, 5, 2, 42, 6, deep);
    for (Puff p : {Puff{12, 10, 6}, Puff{22, 14.5f, 7.5f}, Puff{33, 13.5f, 6.5f}, Puff{40, 9, 4.5f}})
        fillCircle(*tex, p.x - 0.5f, p.y + 0.5f, p.r - 0.5f, white);
    traceOutline(*tex, hexColor("#3c4a66"));
    return worldSprite(tex);
}

}  // namespace

SpriteList makePropSprites() {
    const std::string props = "Sprites/props";
    SpriteList out;
    // The makers are local to this file, so a new prop is only handed out once it is added to this
    // list.
    for (SpritePtr s : {chestClosed(), chestOpen(), crate(), crateBroken(), fountain(), door(), doorOpen(), portal(), stonePad(),
                        tree(), rock(), bush(), torch(), cloud()})
        out.push_back({s, props});
    return out;
}

}  // namespace minicade::content::arena_art

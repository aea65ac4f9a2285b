// The arena's enemies. Each kind has its own outline shape and colour so a crowd reads at a
// glance: a green blob, a red horned brute with a club, a purple caster with a staff, a white and
// gold healer with a halo, a dark knight twice their size, and a chest with teeth.
#include <array>

#include "content/art/ArenaArtParts.h"

namespace minicade::content::arena_art {

namespace {

// Everything makeEnemySprites() returns is listed under this one folder, the spikes included.
const std::string kFolder = "Sprites/enemies";

SpritePtr chaser() {
    // Rows run from the top down and hold only the left half, so the last letter of each row
    // touches its own mirror image. The 8 letters of "...kkkkk" become a 16 pixel row with ten
    // dark pixels in the middle. Keep all rows the same length.
    const auto rows = mirrored({
        "........",
        "........",
        "......kk",
        "....kkgg",
        "...kgggG",
        "..kggGGG",
        "..kgGwwG",
        ".kGGGwpG",
        ".kGGGGGG",
        ".kGGGkmm",
        ".kGGGmtm",
        ".kdGGkmm",
        "..kdGGGG",
        "..kddddd",
        "...kkkkk",
        "........",
    });
    // Every letter used in the rows needs an entry here. The dot has none, as it marks the empty
    // pixels around the blob.
    return rowsSprite("enemy_chaser", views(rows),
                      {{'k', hexColor("#0f2a10")}, {'G', hexColor("#4caf32")}, {'g', hexColor("#8ee05a")},
                       {'d', hexColor("#2d7420")}, {'w', hexColor("#f4ffe8")}, {'p', hexColor("#101810")},
                       {'m', hexColor("#5a1420")}, {'t', hexColor("#f4f0d8")}});
}

SpritePtr striker() {
    // Ten letters a row make a body 20 pixels wide. The 'S' pixels near the bottom are the fists,
    // and the club below is placed to start at the right one.
    const auto body = mirrored({
        "..........",
        "..kk......",
        ".kYk......",
        ".kYYk.....",
        "..kYYkkkkk",
        "...kkRRRRR",
        "....kRRRRR",
        "....kRkkRR",
        "....kRkyyR",
        "....kRRRRR",
        "....kRRktk",
        "..kkkkRRkk",
        ".kRRRkDRRR",
        "kRRRRkDDRR",
        "kRRRkkDDDD",
        "kSSk.kDDbb",
        ".kk..kDDDD",
        ".....kRRRk",
        "....kRRRRk",
        "....kkkkkk",
    });
    const Palette palette = {{'k', hexColor("#2a0a0a")}, {'R', hexColor("#d0402c")}, {'D', hexColor("#8e2418")},
                             {'Y', hexColor("#f0e2c0")}, {'y', hexColor("#ffd84a")}, {'t', hexColor("#fff4dc")},
                             {'S', hexColor("#e8765a")}, {'b', hexColor("#5a3a1e")}};
    // The canvas is 24 wide for a body of 20, which leaves four columns on the right for the club.
    // The body goes in at 0, 0, the bottom left corner, because y counts upwards in the drawing
    // calls.
    auto tex = Texture::create("enemy_striker", 24, 20);
    blitScaled(*tex, *pixelArt("striker body", views(body), palette), 0, 0, 1);
    // The club rises from the right fist and thickens towards its head.
    const Color wood = hexColor("#9a6434"), woodDark = hexColor("#64401e"), nail = hexColor("#c8ccd4");
    // Integer division makes the club lean: x is 18 at i = 0, 19 from i = 3, 20 from i = 6, 21
    // from i = 9 and 22 at i = 11. The start at (18, 4) is the mirrored fist.
    for (int i = 0; i <= 11; ++i) {
        int x = 18 + i * 4 / 11, y = 4 + i;
        int half = i < 6 ? 0 : 1;
        // The loop runs to half + 1, so the shaft is 2 pixels wide and the head 4. The last column
        // of each row takes the dark wood and reads as the shaded side.
        for (int dx = -half; dx <= half + 1; ++dx) tex->setPixel(x + dx, y, dx == half + 1 ? woodDark : wood);
    }
    // The nails come after the wood because two of them replace its dark edge. The one at (20, 16)
    // sticks out just above the head, whose last row is y = 15.
    for (auto [x, y] : std::array<std::pair<int, int>, 3>{{{23, 14}, {20, 16}, {22, 12}}}) tex->setPixel(x, y, nail);
    // The outline is traced once club and body are both on the canvas, so that the two are edged
    // as one figure.
    traceOutline(*tex, palette.at('k'));
    return worldSprite(tex);
}

SpritePtr shooter() {
    const auto body = mirrored({
        "........",
        "......kk",
        ".....kPP",
        "....kPPP",
        "...kPPPP",
        "...kPPkk",
        "...kPkdd",
        "...kPkEd",
        "...kPPkk",
        "..kPPPPP",
        "..kPpPPP",
        ".kPPpPPG",
        ".kPppPPG",
        ".kPppPPG",
        "kPPppPPG",
        "kPpppPPG",
        "kppppPPG",
        "kpppppPG",
        "kkkkkkkk",
        "........",
    });
    const Palette palette = {{'k', hexColor("#1a0a26")}, {'P', hexColor("#8a44c4")}, {'p', hexColor("#5a2684")},
                             {'d', hexColor("#2c143c")}, {'E', hexColor("#ff7af0")}, {'G', hexColor("#e8c04a")}};
    // The body is 16 by 20, so this canvas adds four columns on the right for the staff and two
    // rows on top for the orb.
    auto tex = Texture::create("enemy_shooter", 20, 22);
    blitScaled(*tex, *pixelArt("shooter body", views(body), palette), 0, 0, 1);
    // The staff stands in the right hand with a glowing orb on top.
    fillRect(*tex, 17, 0, 17, 16, hexColor("#7a5230"));
    // The hand fills column 16, between the robe, which ends at column 15, and the staff in column
    // 17. Without it the staff would float beside the body.
    tex->setPixel(16, 9, hexColor("#d8a8f0"));
    fillCircle(*tex, 17.5f, 18.5f, 2.3f, hexColor("#e05ad8"));
    // Light goes above the orb's centre and dark to the right of it, which puts the light at the
    // top left. Both pixels must follow the circle or it would cover them.
    tex->setPixel(17, 19, hexColor("#ffd0f8"));
    tex->setPixel(18, 18, hexColor("#a42ca0"));
    traceOutline(*tex, palette.at('k'));
    return worldSprite(tex);
}

SpritePtr supporter() {
    const auto rows = mirrored({
        "...kkkkk",
        "..kYYYYY",
        "...kkkkk",
        "....kHHH",
        "...kHSSS",
        "...kSSeS",
        "...kSSSS",
        "....kSSS",
        "..kkWWWW",
        ".kWWWWWY",
        ".kWSkWWY",
        "kWWWkWWY",
        "kwWWkWWY",
        "kwWWWWWY",
        ".kwWWWWY",
        ".kwwWWWY",
        ".kwwwWWY",
        ".kswwwwY",
        ".kkkkkkk",
        "........",
    });
    const Palette palette = {{'k', hexColor("#3a2c14")}, {'Y', hexColor("#f2c43a")}, {'H', hexColor("#f0d890")},
                             {'S', hexColor("#f6d2b0")}, {'e', hexColor("#3a5ad0")}, {'W', hexColor("#f6f4ec")},
                             {'w', hexColor("#cfc8b4")}, {'s', hexColor("#9a927c")}};
    auto tex = Texture::create("enemy_supporter", 21, 20);
    blitScaled(*tex, *pixelArt("supporter body", views(rows), palette), 0, 0, 1);
    // A golden staff crowned with a green cross, the healer's sign.
    fillRect(*tex, 17, 0, 17, 12, palette.at('Y'));
    // The staff is two columns wide, gold on the left and a darker gold on the right, and stops at
    // y = 12 so that the cross can start at 13.
    fillRect(*tex, 18, 0, 18, 12, hexColor("#b08418"));
    tex->setPixel(16, 8, palette.at('S'));
    const Color green = hexColor("#50d860"), greenLight = hexColor("#b8ffb8");
    // Two bars, each 2 thick and 6 long, cross in the middle: x 17 to 18 by y 13 to 18, and x 15
    // to 20 by y 15 to 16. fillRect takes both corners as inclusive.
    fillRect(*tex, 17, 13, 18, 18, green);
    fillRect(*tex, 15, 15, 20, 16, green);
    tex->setPixel(17, 17, greenLight);
    tex->setPixel(16, 16, greenLight);
    traceOutline(*tex, palette.at('k'));
    return worldSprite(tex);
}

// The boss's three looks share a drawing; the palette grows redder with each stage.
struct KnightColours {
    // Hex colour strings that knight() parses. The struct holds bare pointers and owns nothing, so
    // give it string literals. It is filled by position, so a new order here must be repeated in
    // makeEnemySprites().
    const char *outline, *light, *armour, *shade, *eyes, *cape, *capeShade;
};

// Only the colours in c and the name differ between the looks. The hands and the sword have fixed
// colours, so they stay the same in every stage.
SpritePtr knight(std::string name, const KnightColours& c) {
    const auto rows = mirrored({
        "................",
        "................",
        "...........kk...",
        "..........kLk...",
        "..........kLLk..",
        "...........kLLkk",
        "...........kAAAA",
        "..........kLAAAA",
        "..........kLAAAA",
        "..........kAkkkk",
        "..........kAkEEk",
        "..........kAkkkk",
        "..........kaAAAA",
        "......kkkkkkaaaa",
        "....kkLLLLAkkkkk",
        "...kLLLAAAAAkLLA",
        "...kLAAAAAaakLAA",
        "...kAAAaaaakLAAA",
        "....kaaakkkkLAAE",
        "....kkkkCkLAAAAA",
        "...kAAkCCkLAAAAA",
        "...kLAkCCkaAAAAA",
        "...kAAkCckaaAAAA",
        "...kkkkCckkkkkkk",
        "....kSkCckaaAAAk",
        "....kkkCckaAAAk.",
        ".......kkkaAAAk.",
        "........kaAAAk..",
        "........kLLLLk..",
        "........kkkkkk..",
        "................",
        "................",
    });
    const Color ink = hexColor(c.outline);
    // The rows already give a 32 by 32 picture with free space at the right, so the sword is
    // painted straight onto it and no larger canvas is needed. The letter 'E' also marks a spot on
    // the breastplate, which therefore changes colour together with the eyes.
    auto tex = pixelArt(name, views(rows),
                        {{'k', ink}, {'L', hexColor(c.light)}, {'A', hexColor(c.armour)}, {'a', hexColor(c.shade)},
                         {'E', hexColor(c.eyes)}, {'C', hexColor(c.cape)}, {'c', hexColor(c.capeShade)},
                         {'S', hexColor("#b8b0a0")}});
    // A greatsword held upright in the right fist.
    const Color steel = hexColor("#d8dce4"), steelDark = hexColor("#8a90a0"), gold = hexColor("#d8a430");
    fillRect(*tex, 29, 10, 29, 27, steel);
    fillRect(*tex, 30, 10, 30, 27, steelDark);
    // One extra pixel on the light column alone gives the blade a slanted tip.
    tex->setPixel(29, 28, steel);
    fillRect(*tex, 27, 9, 31, 9, gold);
    // The grip covers y 6 to 8, level with the mirrored hand at y = 7. Move the hand in the rows
    // and the grip, guard and blade must move with it.
    fillRect(*tex, 29, 6, 30, 8, hexColor("#5a3a20"));
    traceOutline(*tex, ink);
    return worldSprite(tex);
}

SpritePtr mimic() {
    // The three rows between the dark lines are the open mouth: 'm' is its inside, 't' the teeth
    // at top and bottom, 'r' the tongue.
    const auto rows = mirrored({
        "........",
        ".kkkkkkk",
        "kWWWWWWW",
        "kWwWWeWW",
        "kYWWWWWY",
        "kkkkkkkk",
        "kmtmmtmm",
        "kmmmmmrr",
        "kmtmmtmr",
        "kkkkkkkk",
        "kWWWWWYY",
        "kYWwWWYk",
        "kWWWWWYY",
        "kwwwwwww",
        ".kkkkkkk",
        "........",
    });
    // This palette is separate from the one the real chests use, so recolouring those leaves the
    // mimic as it is.
    return rowsSprite("enemy_mimic", views(rows),
                      {{'k', hexColor("#26140a")}, {'W', hexColor("#c88a44")}, {'w', hexColor("#8a5828")},
                       {'Y', hexColor("#f0c040")}, {'e', hexColor("#ff3030")}, {'m', hexColor("#3a0810")},
                       {'t', hexColor("#fff6e0")}, {'r', hexColor("#e05070")}});
}

SpritePtr spikes() {
    auto tex = Texture::create("trap_spikes", 16, 16);
    const Color plate = hexColor("#7a7a84"), plateDark = hexColor("#55555e"), plateLight = hexColor("#9c9ca6");
    fillRect(*tex, 1, 1, 14, 5, plate);
    // The light and dark edges overwrite the first and last rows of the plate, so they have to
    // come after it.
    fillRect(*tex, 1, 5, 14, 5, plateLight);
    fillRect(*tex, 1, 1, 14, 1, plateDark);
    const Color steel = hexColor("#e4e8ee"), steelDark = hexColor("#9aa0ac");
    for (int cx : {3, 8, 12}) {
        for (int row = 0; row < 8; ++row) {
            // Integer division narrows each spike in steps: for rows 0 to 7 half is 2, 2, 1, 1, 1,
            // 0, 0, 0, so the widths are 5, 5, 3, 3, 3, 1, 1, 1. With centres at 3, 8 and 12 the
            // bases stay within the plate's columns 1 to 14.
            int y = 5 + row, half = (7 - row) / 3;
            for (int dx = -half; dx <= half; ++dx) tex->setPixel(cx + dx, y, dx > 0 ? steelDark : steel);
        }
        tex->setPixel(cx, 3, plateDark);
    }
    traceOutline(*tex, hexColor("#1e1e24"));
    return worldSprite(tex);
}

}  // namespace

SpriteList makeEnemySprites() {
    SpriteList out;
    // The makers are local to this file, so a new enemy is only handed out once it is added here.
    for (SpritePtr s : {chaser(), striker(), shooter(), supporter(), mimic(), spikes()}) out.push_back({s, kFolder});
    const KnightColours calm = {"#0c0c12", "#6a7088", "#40455a", "#272a38", "#7fd4ff", "#3a2a5a", "#241a3a"};
    const KnightColours rage = {"#140808", "#7a5058", "#4e3038", "#301c22", "#ff9a3a", "#7a1f2a", "#4e1018"};
    const KnightColours lastStand = {"#1a0404", "#c04040", "#8a1c1c", "#560c0c", "#fff04a", "#c01818", "#7e0c0c"};
    out.push_back({knight("enemy_boss0", calm), kFolder});
    out.push_back({knight("enemy_boss0_rage", rage), kFolder});
    out.push_back({knight("enemy_boss0_final", lastStand), kFolder});
    return out;
}

}  // namespace minicade::content::arena_art

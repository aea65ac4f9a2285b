// The skill icons: one 32 × 32 picture per icon name of the skill catalogue, a bold outlined
// symbol on a framed tile (blue for stats, warm brown for weapons) so it reads at its size.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/art/ArenaArtParts.h"
#include "platform/Log.h"
#include "skills/SkillCatalogue.h"

namespace minicade::content::arena_art {

namespace {

// Walks the skill catalogue and turns entries with an icon name into sprites, finding a drawing
// function for the name in a fixed table. A drawing function paints only the symbol, on a texture
// of its own; icon() outlines that symbol and then lays it over the framed tile. The symbols are
// built from a few shared shapes and painted back to front, so the order of calls inside them
// matters. Coordinates are in pixels of the 32-pixel square with y growing upward: the upright
// sword has its tip at y 28 and its grip near 5.
constexpr int kIcon = 32;
// Under "UI", where the training room and the level-up panel look for their icons.
constexpr const char* kIconFolder = "UI/icons";
// Used for both the tile's frame and the symbol's outline, so the two match.
const Color kInk = hexColor("#0c0e14");

// A stroke of round pen width `radius` from a to b.
void stroke(Texture& t, Vec2 a, Vec2 b, float radius, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Stamps sit about half a pixel apart along the longer axis, close enough to merge into a
    // line: from {12, 10} to {24, 10} gives 24 steps and 25 circles. The minimum of one step keeps
    // the division below valid when a and b coincide.
    const int steps = std::max(1, static_cast<int>(std::max(std::abs(dx), std::abs(dy)) * 2));
    for (int i = 0; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        fillCircle(t, a.x + dx * k, a.y + dy * k, radius, c);
    }
}

// Joins the points in order with strokes. Corners come out round because both strokes meeting
// there end in a full circle. A single point draws nothing.
void polyline(Texture& t, std::initializer_list<Vec2> points, float radius, Color c) {
    const Vec2* prev = nullptr;
    for (const Vec2& p : points) {
        if (prev) stroke(t, *prev, p, radius, c);
        // Points into the caller's list, which outlives the loop, so no copy is needed.
        prev = &p;
    }
}

// Two circles make the lobes and a triangle standing on its point makes the body.
void heart(Texture& t, float cx, float cy, float size, Color c) {
    fillCircle(t, cx - size * 0.5f, cy + size * 0.3f, size * 0.58f, c);
    fillCircle(t, cx + size * 0.5f, cy + size * 0.3f, size * 0.58f, c);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            float px = static_cast<float>(x) + 0.5f - cx, py = static_cast<float>(y) + 0.5f - cy;
            // The half-width grows by 0.95 per pixel above the tip. For size 9 at cy 17 the tip
            // lies at y 7.55, the half-width at the centre is about 9, and the triangle stops at y
            // 21.05.
            if (py <= size * 0.45f && py >= -size * 1.05f && std::abs(px) <= (py + size * 1.05f) * 0.95f)
                t.setPixel(x, y, c);
        }
}

void chevrons(Texture& t) {
    const Color gold = hexColor("#ffd040"), light = hexColor("#fff2a0");
    for (float x0 : {7.f, 16.f}) {
        polyline(t, {{x0, 25}, {x0 + 8, 16}, {x0, 7}}, 2.2f, gold);
        // The highlight follows the upper arm only, as if lit from above.
        polyline(t, {{x0 - 0.5f, 25}, {x0 + 7.5f, 16.5f}}, 0.8f, light);
    }
}

// Draws the blade alone; callers add guard and grip afterwards, so those cover the blade's rounded
// lower end. The edge is shifted left by 0.7 but not up, which also puts it on the upper left of a
// diagonal blade.
void sword(Texture& t, Vec2 tip, Vec2 hilt, Color blade, Color edge) {
    stroke(t, hilt, tip, 1.8f, blade);
    stroke(t, {hilt.x - 0.7f, hilt.y}, {tip.x - 0.7f, tip.y}, 0.6f, edge);
}

void strength(Texture& t) {
    sword(t, {18, 28}, {18, 11}, hexColor("#dfe4ee"), Color::white());
    stroke(t, {12, 10}, {24, 10}, 1.5f, hexColor("#e0a830"));
    stroke(t, {18, 9}, {18, 5}, 1.4f, hexColor("#7a4420"));
    const Color red = hexColor("#ff4a3a");
    stroke(t, {4, 22}, {12, 22}, 1.6f, red);
    stroke(t, {8, 18}, {8, 26}, 1.6f, red);
}

void parallelShots(Texture& t) {
    const Color shot = hexColor("#ffa040"), core = hexColor("#fff0b0");
    // Rows 7 pixels apart with heads of radius 2.8 leave about 1.4 pixels between neighbouring
    // shots.
    for (float y : {9.f, 16.f, 23.f}) {
        stroke(t, {6, y}, {20, y}, 1.6f, shot);
        fillCircle(t, 23, y, 2.8f, shot);
        fillCircle(t, 23, y + 0.5f, 1.3f, core);
    }
}

void penetration(Texture& t) {
    fillRect(t, 13, 6, 19, 26, hexColor("#8a7a70"));
    fillRect(t, 13, 6, 14, 26, hexColor("#a89a90"));
    for (int y = 10; y <= 22; y += 6) fillRect(t, 13, y, 19, y, hexColor("#4a3e38"));
    const Color shaft = hexColor("#e8e0c8"), head = hexColor("#c8d4e8");
    // Drawn after the wall, so the arrow passes over the bricks.
    stroke(t, {3, 16}, {25, 16}, 1.2f, shaft);
    polyline(t, {{22, 21}, {28, 16}, {22, 11}}, 1.4f, head);
}

void maxHp(Texture& t) {
    heart(t, 16, 17, 9, hexColor("#c81e32"));
    // Smaller and moved up and left, so the darker heart beneath shows as a shaded rim, widest at
    // the lower right.
    heart(t, 15.3f, 17.8f, 7.4f, hexColor("#f0384c"));
    fillCircle(t, 10.5f, 21.5f, 2, hexColor("#ffc0c8"));
}

void regen(Texture& t) {
    heart(t, 13, 15, 7, hexColor("#e0344a"));
    fillCircle(t, 9, 18, 1.5f, hexColor("#ffc0c8"));
    const Color green = hexColor("#40d850"), light = hexColor("#b0ffb0");
    stroke(t, {18, 22}, {28, 22}, 2, green);
    stroke(t, {23, 17}, {23, 27}, 2, green);
    stroke(t, {18.5f, 22.5f}, {22, 22.5f}, 0.6f, light);
}

// A circle with a taper rising from its centre line to a point 2r above the centre.
void drop(Texture& t, float cx, float cy, float r, Color c) {
    fillCircle(t, cx, cy, r, c);
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            float px = static_cast<float>(x) + 0.5f - cx, py = static_cast<float>(y) + 0.5f - cy;
            // The half-width falls evenly from r to 0: with r 7 it is 7 at the centre, 3.5 at 7
            // pixels up and 0 at 14.
            if (py >= 0 && py <= r * 2 && std::abs(px) <= r * (1 - py / (r * 2))) t.setPixel(x, y, c);
        }
}

void lifeSteal(Texture& t) {
    drop(t, 13, 11, 7, hexColor("#b01a2a"));
    drop(t, 12.4f, 11.6f, 5.6f, hexColor("#e83448"));
    fillCircle(t, 10, 10, 1.6f, hexColor("#ffb0b8"));
    const Color star = hexColor("#ffe040");
    stroke(t, {20, 24}, {28, 24}, 1.2f, star);
    stroke(t, {24, 20}, {24, 28}, 1.2f, star);
    stroke(t, {21.5f, 21.5f}, {26.5f, 26.5f}, 0.9f, star);
    stroke(t, {21.5f, 26.5f}, {26.5f, 21.5f}, 0.9f, star);
}

void boot(Texture& t) {
    const Color leather = hexColor("#a86a34"), dark = hexColor("#6a3e1a"), lines = hexColor("#e8f4ff");
    fillRect(t, 15, 9, 21, 25, leather);
    fillRect(t, 15, 5, 28, 10, leather);
    fillRect(t, 15, 5, 28, 6, dark);
    fillRect(t, 14, 23, 22, 25, dark);
    fillRect(t, 20, 11, 21, 22, dark);
    for (float y : {12.f, 17.f, 22.f}) stroke(t, {3, y}, {10, y}, 0.9f, lines);
}

void bulletSize(Texture& t) {
    const Color shot = hexColor("#ff9a30"), core = hexColor("#ffe0a0");
    fillCircle(t, 8, 8, 3.2f, shot);
    fillCircle(t, 20, 19, 8.5f, shot);
    fillCircle(t, 18, 21, 4.5f, core);
    fillCircle(t, 7.4f, 8.6f, 1.4f, core);
}

void lightning(Texture& t) {
    polyline(t, {{21, 28}, {11, 16}, {20, 16}, {11, 4}}, 2.2f, hexColor("#ffd83a"));
    polyline(t, {{20.5f, 27.5f}, {12, 17}}, 0.8f, hexColor("#fffbe0"));
}

void rapier(Texture& t) {
    sword(t, {27, 27}, {10, 10}, hexColor("#dfe4ee"), Color::white());
    stroke(t, {6, 14}, {14, 6}, 1.5f, hexColor("#e0a830"));
    stroke(t, {9, 9}, {5, 5}, 1.5f, hexColor("#7a4420"));
    fillCircle(t, 4.5f, 4.5f, 1.8f, hexColor("#e0a830"));
}

void icePick(Texture& t) {
    stroke(t, {5, 5}, {22, 22}, 2.3f, hexColor("#4ab0e0"));
    stroke(t, {5, 6}, {21, 22}, 1, hexColor("#e8fbff"));
    // Parallel diagonals, stepping toward the handle and growing longer: the first runs from {22,
    // 28} to {28, 22}, the last from {18, 28} to {28, 18}.
    for (int i = 0; i < 5; ++i) stroke(t, {22.f - i, 28.f}, {28.f, 22.f - i}, 0.7f, hexColor("#a8e8ff"));
    stroke(t, {4, 10}, {10, 4}, 1.2f, hexColor("#2a7ab0"));
}

// A weapon's own world picture, enlarged to fill the tile.
std::function<void(Texture&)> enlarged(std::string name, Vec2i at, int factor) {
    // Captures by value because the function is kept in the static table, long after this call's
    // arguments are gone. The item sprites are made when the icon is drawn, not when the table is
    // built. If no item has the name, nothing is painted and the tile stays without a symbol.
    return [name = std::move(name), at, factor](Texture& t) {
        for (const auto& s : makeItemSprites())
            if (s.sprite->name == name) blitScaled(t, *s.sprite->texture, at.x, at.y, factor);
    };
}

// The flag picks the tile's colours; the function paints the symbol and must not paint a
// background, which would hide the tile.
struct IconDesign {
    bool weapon;
    std::function<void(Texture&)> draw;
};

// Keys must equal the catalogue's icon names exactly, or the icon falls back to the star. The
// table is static, so references into it stay valid.
const std::map<std::string, IconDesign, std::less<>>& designs() {
    static const std::map<std::string, IconDesign, std::less<>> table = {
        {"icons_35", {false, chevrons}},
        {"strength", {false, strength}},
        {"icons_27", {false, parallelShots}},
        {"icons_26", {false, penetration}},
        {"icons_6", {false, maxHp}},
        {"icons_28", {false, regen}},
        {"icons_4", {false, lifeSteal}},
        {"icons_94", {false, boot}},
        {"icons_1", {false, bulletSize}},
        {"icons_8", {false, lightning}},
        {"oha1", {true, enlarged("weapon_amulet", {4, 4}, 2)}},
        {"saelin_orb_1", {true, enlarged("weapon_throwing_gossip", {4, 4}, 2)}},
        {"saelin_orb_2", {true, enlarged("weapon_rotating_gossip", {4, 4}, 2)}},
        {"spr_wep_steel_rapier_1", {true, rapier}},
        {"IcePick_64x16_11", {true, icePick}},
    };
    return table;
}

// An icon the table has no design for still gets a tile, with a plain star, so the choice panel
// never shows the missing-sprite stand-in; the log names it so a design gets added.
void plainStar(Texture& t) {
    const Color c = hexColor("#f0f0f0");
    stroke(t, {16, 5}, {16, 27}, 1.8f, c);
    stroke(t, {5, 16}, {27, 16}, 1.8f, c);
    stroke(t, {9, 9}, {23, 23}, 1.2f, c);
    stroke(t, {9, 23}, {23, 9}, 1.2f, c);
}

SpritePtr icon(std::string_view name, const IconDesign& design) {
    auto tex = Texture::create(std::string(name), kIcon, kIcon);
    if (design.weapon) roundedBox(*tex, 5, kInk, hexColor("#5e3e2a"), hexColor("#7e5a3e"));
    else roundedBox(*tex, 5, kInk, hexColor("#2c3a5e"), hexColor("#40507e"));
    // A separate texture lets the outline follow the symbol's shape; traced on the finished tile,
    // it would have no clear pixels around the symbol to work from.
    auto glyph = Texture::create("glyph", kIcon, kIcon);
    design.draw(*glyph);
    traceOutline(*glyph, kInk);
    blitScaled(*tex, *glyph, 0, 0, 1);
    return Sprite::fromTexture(tex, kIconPixelsPerUnit, {0.5f, 0.5f});
}

}  // namespace

// Sprites come out in catalogue order. Entries sharing an icon name each produce their own sprite,
// as duplicates are not filtered here.
SpriteList makeSkillIconSprites() {
    SpriteList out;
    for (const auto& entry : skillCatalogue()) {
        if (entry.iconName.empty()) continue;
        auto it = designs().find(entry.iconName);
        if (it == designs().end()) {
            Log::warning("skill icon '{0}' has no design; drawing a plain star", entry.iconName);
            // With no table row to consult, the tile's colour comes from the catalogue entry; for
            // known names the table's own flag decides.
            out.push_back({icon(entry.iconName, {entry.isWeapon, plainStar}), kIconFolder});
            continue;
        }
        out.push_back({icon(entry.iconName, it->second), kIconFolder});
    }
    return out;
}

}  // namespace minicade::content::arena_art

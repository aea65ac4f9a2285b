// The pictures of the countable items: food, potions, materials and tools.
#include "content/inventory/ItemArtKit.h"
#include "platform/art/PixelArt.h"

namespace minicade::content::inventory_art {

using arena_art::fillEllipse;
using arena_art::paintOver;
using arena_art::shaded;

namespace {

// Shapes are painted in order on a grid whose y grows upward. The lighter ellipse is smaller and 2
// higher, so the dark one stays visible as a crust, thickest at the bottom.
SpritePtr bread() {
    auto t = blankItem("bread");
    fillEllipse(*t, 16, 12, 13, 8, hexColor("#c98a3a"));
    fillEllipse(*t, 16, 14, 11, 5, hexColor("#e0a850"));
    // Each x gives one slanted cut: 10 runs from {8, 11} to {12, 17}.
    for (float x : {10.f, 16.f, 22.f}) thickLine(*t, {x - 2, 11}, {x + 2, 17}, 0.6f, hexColor("#f4d79a"));
    shadeBody(*t);
    return finishItem(t, "bread");
}

SpritePtr apple() {
    auto t = blankItem("apple");
    fillCircle(*t, 16, 13, 10.5f, hexColor("#d8282e"));
    fillEllipse(*t, 12, 17, 2, 3, hexColor("#ff8a8a"));
    // The stalk starts at y 22, inside the fruit whose top is at 13 + 10.5 = 23.5, so no gap shows
    // between them.
    thickLine(*t, {16, 22}, {17, 27}, 0.9f, hexColor("#5a3a1a"));
    fillEllipse(*t, 21, 26, 4, 2, hexColor("#3aa83a"));
    shadeBody(*t);
    return finishItem(t, "apple");
}

// A battery pack with a lightning bolt: what the arena's weapons are recharged with.
SpritePtr charger() {
    auto t = blankItem("charger");
    fillRect(*t, 7, 5, 25, 25, hexColor("#3a4656"));
    fillRect(*t, 12, 25, 20, 28, hexColor("#8a96a6"));
    fillRect(*t, 9, 7, 23, 23, hexColor("#56667a"));
    // The bolt spans x 11 to 21 and y 8 to 22, inside the inner panel painted just before it.
    fillPolygon(*t, {{18, 22}, {11, 14}, {16, 14}, {13, 8}, {21, 16}, {16, 16}}, hexColor("#ffd23a"));
    shadeBody(*t, 0.12f);
    return finishItem(t, "charger");
}

// `pic` names both the texture and the finished sprite, and must equal the name the picture is
// listed under in itemPictures.
SpritePtr potion(const std::string& pic, Color liquid) {
    auto t = blankItem(pic);
    const Color glass = hexColor("#d8eef4");
    fillCircle(*t, 16, 11, 9.5f, glass);
    fillRect(*t, 13, 19, 18, 25, glass);
    fillCircle(*t, 16, 10, 7.5f, liquid);
    fillRect(*t, 9, 12, 23, 20, Color::clear());
    fillCircle(*t, 16, 11, 9.5f, Color::clear());
    fillCircle(*t, 16, 11, 9.5f, glass);
    // The liquid reaches up to 9 + 6.5 = 15.5 and the glass to 11 + 9.5 = 20.5, so the flask looks
    // partly filled, with a thin rim of glass below.
    fillEllipse(*t, 16, 9, 8, 6.5f, liquid);
    fillRect(*t, 12, 25, 19, 28, hexColor("#9a6232"));
    fillEllipse(*t, 12, 13, 1.5f, 2.5f, Color::white());
    shadeBody(*t, 0.12f);
    return finishItem(t, pic);
}

// One outline serves both ores; only the rock and vein colours differ.
SpritePtr ore(const std::string& pic, Color rock, Color vein) {
    auto t = blankItem(pic);
    fillPolygon(*t, {{4, 8}, {9, 22}, {18, 27}, {27, 19}, {28, 9}, {20, 3}, {9, 3}}, rock);
    // The list's element type is deduced from the first entry, which therefore spells out
    // std::pair; the bare braces after it could not supply a type.
    for (auto [x, y] : {std::pair{11.f, 12.f}, {18.f, 19.f}, {21.f, 10.f}, {13.f, 21.f}})
        fillEllipse(*t, x, y, 2.5f, 2, vein);
    // The marks are derived from the rock colour, so they suit whichever rock is passed in.
    for (auto [x, y] : {std::pair{10, 7}, {23, 15}, {16, 13}}) paintOver(*t, x, y, shaded(rock, 0.7f));
    shadeBody(*t, 0.25f);
    return finishItem(t, pic);
}

SpritePtr wood() {
    auto t = blankItem("wood");
    const Color bark = hexColor("#6e4422"), cut = hexColor("#e0b070"), rings = hexColor("#a87a44");
    // Each entry is a log's middle row and its left end. The logs take rows 5 to 11, 13 to 19 and
    // 21 to 27, one row apart, and the differing left ends make the pile uneven.
    for (auto [y, x0] : {std::pair{8.f, 4.f}, {16.f, 7.f}, {24.f, 5.f}}) {
        fillRect(*t, static_cast<int>(x0), static_cast<int>(y) - 3, 24, static_cast<int>(y) + 3, bark);
        // Rows 5 to 11 cover the span 5 to 12, whose middle is 8.5; hence the added half and the
        // radius of 3.5, which make the cut end as tall as the log.
        fillEllipse(*t, 25, y + 0.5f, 3.5f, 3.5f, cut);
        ring(*t, {25, y + 0.5f}, 1.2f, 2, rings);
    }
    shadeBody(*t);
    return finishItem(t, "wood");
}

SpritePtr herb() {
    auto t = blankItem("herb");
    const Color stem = hexColor("#2f7a2f"), leaf = hexColor("#4cc04c");
    thickLine(*t, {16, 3}, {16, 24}, 1, stem);
    thickLine(*t, {16, 8}, {9, 18}, 0.8f, stem);
    thickLine(*t, {16, 11}, {23, 20}, 0.8f, stem);
    // Leaves come after the stems and cover their tips: the left stem ends at {9, 18}, under the
    // leaf at {9, 19}.
    for (auto [x, y] : {std::pair{9.f, 19.f}, {23.f, 21.f}, {16.f, 26.f}, {12.f, 12.f}, {20.f, 14.f}})
        fillEllipse(*t, x, y, 3, 4, leaf);
    // The band is painted last, across the foot of the main stem.
    fillRect(*t, 12, 3, 20, 5, hexColor("#c9a04a"));
    shadeBody(*t);
    return finishItem(t, "herb");
}

SpritePtr scroll() {
    auto t = blankItem("scroll");
    const Color paper = hexColor("#f1e2b8"), roll = hexColor("#d8c08a");
    fillRect(*t, 7, 6, 24, 26, paper);
    // The rolls sit on the paper's top and bottom rows and reach from x 5 to 27, beyond the
    // paper's 7 to 24.
    fillEllipse(*t, 16, 26, 11, 2.5f, roll);
    fillEllipse(*t, 16, 6, 11, 2.5f, roll);
    // Equal y values give a line one row high. The lowest, at 13, stays clear of the seal, whose
    // top is at 9 + 3 = 12.
    for (int y : {21, 17, 13}) fillRect(*t, 10, y, 21, y, hexColor("#8a6a3a"));
    fillCircle(*t, 20, 9, 3, hexColor("#c0282e"));
    shadeBody(*t, 0.12f);
    return finishItem(t, "scroll");
}

SpritePtr ruby() {
    auto t = blankItem("ruby");
    fillPolygon(*t, {{4, 20}, {10, 27}, {22, 27}, {28, 20}, {16, 4}}, hexColor("#d0203a"));
    fillPolygon(*t, {{10, 20}, {13, 25}, {19, 25}, {22, 20}}, hexColor("#ff5a6e"));
    // Row 20 is the stone's widest, where the upper facets meet the point. The line follows the
    // inner facet so that it is not painted over.
    thickLine(*t, {4, 20}, {28, 20}, 0.5f, hexColor("#8a1020"));
    fillEllipse(*t, 13, 23, 1.5f, 1, Color::white());
    shadeBody(*t, 0.2f);
    return finishItem(t, "ruby");
}

SpritePtr arrows() {
    auto t = blankItem("arrows");
    // Adding `d` to x and taking it from y moves an arrow at right angles to its 45° shaft, so the
    // three lie parallel. For d = 5 the shaft runs from {10, 0} to {29, 19}.
    for (float d : {-5.f, 0.f, 5.f}) {
        thickLine(*t, {5 + d, 5 - d}, {24 + d, 24 - d}, 0.8f, hexColor("#a87a44"));
        fillPolygon(*t, {{24 + d, 27 - d}, {27 + d, 27 - d}, {27 + d, 24 - d}, {22 + d, 22 - d}}, hexColor("#c9ced6"));
        fillPolygon(*t, {{3 + d, 7 - d}, {7 + d, 3 - d}, {9 + d, 6 - d}, {6 + d, 9 - d}}, hexColor("#e8e0d0"));
    }
    return finishItem(t, "arrows");
}

SpritePtr bomb() {
    auto t = blankItem("bomb");
    fillCircle(*t, 15, 13, 10.5f, hexColor("#2a2a34"));
    fillRect(*t, 18, 20, 23, 24, hexColor("#50505c"));
    thickLine(*t, {21, 24}, {25, 28}, 0.8f, hexColor("#c9a04a"));
    // The spark covers the end of the fuse, which leaves the neck's top at {21, 24} and stops at
    // {25, 28}.
    fillCircle(*t, 26, 28.5f, 2, hexColor("#ffb020"));
    fillEllipse(*t, 11, 17, 2.5f, 2, hexColor("#6a6a7a"));
    shadeBody(*t, 0.12f);
    return finishItem(t, "bomb");
}

}  // namespace

// Every call draws all the pictures again, even for a caller that wants just the names, so keep
// the result when it is needed often.
std::vector<ItemPicture> itemPictures() {
    std::vector<ItemPicture> out;
    // `pic` repeats the name given to the drawing function. The sprite is what gets registered and
    // `pic` is what hasItemPicture compares, so the two must stay equal.
    auto add = [&out](SpritePtr s, const std::string& pic) { out.push_back({pic, std::move(s)}); };
    add(bread(), "bread");
    add(apple(), "apple");
    add(charger(), "charger");
    add(potion("mana_potion", hexColor("#2a5ad8")), "mana_potion");
    add(potion("health_potion", hexColor("#d8202e")), "health_potion");
    add(ore("iron_ore", hexColor("#7a7064"), hexColor("#c9ced6")), "iron_ore");
    add(ore("gold_ore", hexColor("#6e665a"), hexColor("#ffd030")), "gold_ore");
    add(wood(), "wood");
    add(herb(), "herb");
    add(scroll(), "scroll");
    add(ruby(), "ruby");
    add(arrows(), "arrows");
    add(bomb(), "bomb");
    return out;
}

}  // namespace minicade::content::inventory_art

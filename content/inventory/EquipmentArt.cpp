// The equipment pictures: two pieces for each body slot, told apart by material and colour.
#include <cmath>

#include "content/inventory/ItemArtKit.h"
#include "platform/art/PixelArt.h"

namespace minicade::content::inventory_art {

using arena_art::fillEllipse;
using arena_art::paintOver;
using arena_art::shaded;

namespace {

// Three tones of one material: main for the dome, dark for the brow band and the ridge, light for
// the glint.
struct Metal {
    Color main, dark, light;
};

SpritePtr helmet(const std::string& pic, Metal m, Color slit) {
    auto t = blankItem(pic);
    fillEllipse(*t, 16, 13, 11, 14, m.main);
    // Cuts the ellipse off flat, leaving a dome from row 9 up. It has to come before the band,
    // whose lowest row, 8, lies in the cleared area.
    fillRect(*t, 0, 0, 31, 8, Color::clear());
    fillRect(*t, 4, 8, 27, 11, m.dark);
    fillRect(*t, 9, 14, 22, 15, slit);
    fillRect(*t, 15, 16, 16, 25, m.dark);
    fillRect(*t, 10, 20, 11, 22, m.light);
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr crown(const std::string& pic, Color gold, Color gem) {
    auto t = blankItem(pic);
    fillRect(*t, 5, 7, 26, 13, gold);
    // The points are 8 wide at the base and 9 apart, which leaves a small notch between them. The
    // outer two, starting at 3 and ending at 29, flare out past the band.
    for (float x : {7.f, 16.f, 25.f}) fillPolygon(*t, {{x - 4, 13}, {x + 4, 13}, {x, 25}}, gold);
    for (float x : {9.f, 16.f, 23.f}) fillEllipse(*t, x, 10, 2, 2, gem);
    for (float x : {7.f, 16.f, 25.f}) fillEllipse(*t, x, 24, 1.5f, 1.5f, gem);
    fillRect(*t, 5, 7, 26, 7, shaded(gold, 0.7f));
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr roundShield(const std::string& pic, Color wood, Color rim, Color boss) {
    auto t = blankItem(pic);
    // The rim is a full disc with the wood laid over it; the radii 13.5 and 11.5 leave a ring 2
    // wide.
    fillCircle(*t, 16, 16, 13.5f, rim);
    fillCircle(*t, 16, 16, 11.5f, wood);
    // Plank seams. They come before the boss so that it hides the middle of the seam at 15.
    for (int x : {10, 15, 20})
        for (int y = 5; y <= 27; ++y) paintOver(*t, x, y, shaded(wood, 0.75f));
    fillCircle(*t, 16, 16, 3.5f, boss);
    t->setPixel(15, 17, Color::white());
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr kiteShield(const std::string& pic, Color face, Color rim, Color emblem) {
    auto t = blankItem(pic);
    fillPolygon(*t, {{4, 28}, {28, 28}, {28, 17}, {16, 2}, {4, 17}}, rim);
    // The face is the rim's outline drawn smaller, 2 in from the sides and 3 up from the tip, so a
    // change to one outline needs the same change in the other.
    fillPolygon(*t, {{6, 26}, {26, 26}, {26, 17.5f}, {16, 5}, {6, 17.5f}}, face);
    // Rows of dots, every second one shifted by half the step of 4: y = 8 gives 8 / 3 = 2, even,
    // so x starts at 6; y = 11 gives 3, odd, so it starts at 8. The grid is wider than the
    // shield's pointed lower part, where a plain setPixel would leave dots beside it.
    for (int y = 8; y <= 25; y += 3)
        for (int x = 6 + (y / 3) % 2 * 2; x <= 26; x += 4) paintOver(*t, x, y, shaded(face, 0.78f));
    fillPolygon(*t, {{16, 22}, {20, 16}, {16, 10}, {12, 16}}, emblem);
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr sword(const std::string& pic, Color blade, Color edge, Color guard, Color grip, float length) {
    auto t = blankItem(pic);
    // The length is the run along each axis, not along the diagonal: 16 puts the tip at (23, 23)
    // and 20 at (27, 27). The hilt stays put, so a longer sword grows only at the tip.
    Vec2 hilt{7, 7}, tip{7 + length, 7 + length};
    thickLine(*t, {9, 9}, tip, 2.2f, blade);
    thickLine(*t, {10, 10}, tip - Vec2{1, 1}, 0.6f, edge);
    // Crosses the blade at a right angle, with its middle at (9, 9), where the blade begins.
    thickLine(*t, {5, 13}, {13, 5}, 1.6f, guard);
    thickLine(*t, hilt, {3, 3}, 1.4f, grip);
    fillCircle(*t, 3, 3, 1.8f, guard);
    shadeBody(*t, 0.12f);
    return finishItem(t, pic);
}

SpritePtr armour(const std::string& pic, Color main, Color trim, Color mark) {
    auto t = blankItem(pic);
    fillPolygon(*t, {{3, 20}, {9, 26}, {23, 26}, {29, 20}, {25, 15}, {23, 17}, {23, 3}, {9, 3}, {9, 17}, {7, 15}}, main);
    // Clears the neck opening down to about 23, so the centre seam below stops at row 22 to stay
    // out of it.
    fillEllipse(*t, 16, 27, 4, 4, Color::clear());
    fillRect(*t, 9, 3, 23, 5, trim);
    fillRect(*t, 15, 6, 16, 22, shaded(main, 0.8f));
    fillRect(*t, 12, 12, 19, 13, mark);
    fillRect(*t, 15, 9, 16, 16, mark);
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr legs(const std::string& pic, Color main, Color belt, Color knee) {
    auto t = blankItem(pic);
    fillRect(*t, 8, 23, 23, 28, belt);
    // The legs stand 1 apart at the belt and 2 at the feet, so the gap shows them as two.
    fillPolygon(*t, {{8, 23}, {15.5f, 23}, {15, 3}, {8, 3}}, main);
    fillPolygon(*t, {{16.5f, 23}, {24, 23}, {24, 3}, {17, 3}}, main);
    fillRect(*t, 9, 12, 14, 14, knee);
    fillRect(*t, 18, 12, 23, 14, knee);
    fillRect(*t, 15, 24, 16, 27, shaded(belt, 1.4f));
    shadeBody(*t);
    return finishItem(t, pic);
}

SpritePtr boot(const std::string& pic, Color leather, Color sole, Color band, bool winged) {
    auto t = blankItem(pic);
    fillRect(*t, 9, 9, 19, 27, leather);
    fillPolygon(*t, {{9, 4}, {27, 4}, {27, 8}, {22, 11}, {9, 11}}, leather);
    // The sole reaches one pixel past the foot at heel and toe, 8 to 28 against 9 to 27.
    fillRect(*t, 8, 2, 28, 4, sole);
    fillRect(*t, 9, 24, 19, 26, band);
    // The wing is rooted at the shaft's right edge, x 19, and the inward corner at (27, 22) splits
    // it into two feathers.
    if (winged) fillPolygon(*t, {{19, 22}, {29, 28}, {27, 22}, {29, 18}, {19, 17}}, Color::white());
    shadeBody(*t);
    return finishItem(t, pic);
}

}  // namespace

std::vector<ItemPicture> equipmentPictures() {
    const Metal iron{hexColor("#9aa2b0"), hexColor("#5d6470"), hexColor("#e4e8ee")};
    std::vector<ItemPicture> out;
    // Takes the name first and the sprite second, the reverse of the helper in itemPictures. The
    // name given here and the one given to the painter must match.
    auto add = [&out](const std::string& pic, SpritePtr s) { out.push_back({pic, std::move(s)}); };
    add("iron_helmet", helmet("iron_helmet", iron, hexColor("#20242c")));
    add("jade_crown", crown("jade_crown", hexColor("#e8b93a"), hexColor("#2fbf71")));
    add("wooden_shield", roundShield("wooden_shield", hexColor("#9a6232"), hexColor("#6e7380"), hexColor("#c9ced6")));
    add("dragon_shield", kiteShield("dragon_shield", hexColor("#c8401e"), hexColor("#e8b93a"), hexColor("#ffd257")));
    add("short_sword", sword("short_sword", hexColor("#c9ced6"), Color::white(), hexColor("#8a5a2a"),
                             hexColor("#5a3a1a"), 16));
    add("frost_sword", sword("frost_sword", hexColor("#8fd8ff"), hexColor("#eafaff"), hexColor("#3a6ec8"),
                             hexColor("#22345a"), 20));
    add("leather_armor", armour("leather_armor", hexColor("#9a6232"), hexColor("#5e3a1a"), hexColor("#c99a5a")));
    add("holy_armor", armour("holy_armor", hexColor("#eef0f6"), hexColor("#e8b93a"), hexColor("#ff8fb0")));
    add("cloth_pants", legs("cloth_pants", hexColor("#c9b48a"), hexColor("#7a5a34"), hexColor("#b09a70")));
    add("mithril_greaves", legs("mithril_greaves", hexColor("#b8c8e8"), hexColor("#5a6a90"), hexColor("#eaf0ff")));
    add("travel_boots", boot("travel_boots", hexColor("#8a5a2a"), hexColor("#3a2a1a"), hexColor("#c99a5a"), false));
    add("wind_boots", boot("wind_boots", hexColor("#2aa58a"), hexColor("#1a4a3a"), hexColor("#e8b93a"), true));
    return out;
}

}  // namespace minicade::content::inventory_art

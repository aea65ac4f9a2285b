// The teleporter pad the arena places, and the two pictures of the arena's map: the player's
// marker and a teleporter's icon, UI pictures drawn large enough to read over the floor's colours.
#include "content/art/ArenaArtParts.h"

namespace minicade::content::arena_art {

namespace {

const Color kInk = hexColor("#0c0e14");

// A round stone pad with a glowing rune ring, seen from above.
SpritePtr teleporterPad() {
    auto tex = Texture::create("teleporter", 24, 24);
    fillEllipse(*tex, 12, 11, 11, 9, hexColor("#4a4660"));
    fillEllipse(*tex, 12, 11.5f, 10, 8, hexColor("#6a6684"));
    fillEllipse(*tex, 12, 11.5f, 7.5f, 5.8f, hexColor("#40e0ff"));
    fillEllipse(*tex, 12, 11.5f, 6, 4.4f, hexColor("#1a5a8a"));
    fillEllipse(*tex, 12, 12, 3.2f, 2.2f, hexColor("#b0f6ff"));
    for (auto [x, y] : {std::pair{5, 11}, {19, 11}, {12, 4}, {12, 18}}) fillRect(*tex, x - 1, y, x, y, hexColor("#e0fcff"));
    traceOutline(*tex, kInk);
    return worldSprite(tex);
}

// A bright arrowhead in a dark ring: it stands out on grass and on stone.
SpritePtr playerMarker() {
    auto tex = Texture::create("map_player", 16, 16);
    fillCircle(*tex, 8, 8, 7.5f, kInk);
    fillCircle(*tex, 8, 8, 6.5f, hexColor("#ffe040"));
    fillCircle(*tex, 8.5f, 7.5f, 4, hexColor("#c04010"));
    fillCircle(*tex, 8, 8, 3.5f, hexColor("#ff6a2a"));
    fillCircle(*tex, 7, 9, 1.5f, hexColor("#fff6c0"));
    return Sprite::fromTexture(tex, kIconPixelsPerUnit, {0.5f, 0.5f});
}

// A ring, open in the middle: the player's marker stays visible on a pad it stands on.
SpritePtr teleporterIcon() {
    auto tex = Texture::create("map_teleporter", 16, 16);
    fillCircle(*tex, 8, 8, 7.5f, kInk);
    fillCircle(*tex, 8, 8, 6.5f, hexColor("#40e0ff"));
    fillCircle(*tex, 8.5f, 7.5f, 5.8f, hexColor("#2aa0c8"));
    fillCircle(*tex, 8, 8, 4.6f, kInk);
    fillCircle(*tex, 8, 8, 3.6f, Color::clear());
    fillRect(*tex, 4, 11, 5, 11, hexColor("#e0fcff"));
    fillRect(*tex, 11, 3, 11, 3, hexColor("#90f0ff"));
    return Sprite::fromTexture(tex, kIconPixelsPerUnit, {0.5f, 0.5f});
}

}  // namespace

SpriteList makeMapSprites() {
    return {{teleporterPad(), "Sprites/props"}, {playerMarker(), "UI/map"}, {teleporterIcon(), "UI/map"}};
}

}  // namespace minicade::content::arena_art

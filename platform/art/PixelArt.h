#pragma once
// Drawing small pixel-art textures from text: each character of a row is one pixel, looked up in a
// palette ('.' and ' ' are transparent). Rows are given top row first, as they read.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace minicade {

using Palette = std::map<char, Color>;

// Rows shorter than the longest are padded with transparent pixels; unknown characters are
// logged once per picture and drawn transparent.
std::shared_ptr<Texture> pixelArt(std::string name, const std::vector<std::string_view>& rows, const Palette& palette);

// Shapes for generated pictures.
void fillRect(Texture& t, int x0, int y0, int x1, int y1, Color c);  // inclusive corners
void fillCircle(Texture& t, float cx, float cy, float radius, Color c);
// A disc whose alpha falls from `centerAlpha` at the centre to 0 at the rim (smooth).
void softDisc(Texture& t, Color c, float centerAlpha, float falloffPower = 1.5f);
// A rounded box with a border, for stretched UI pieces.
void roundedBox(Texture& t, int radius, Color border, Color fill, Color highlight);

// A colour from "#rrggbb".
Color hexColor(std::string_view hex);

}  // namespace minicade

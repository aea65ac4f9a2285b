#pragma once
// Drawing helpers the arena's pictures share on top of the engine's pixel-art tools: outlines
// traced around drawn shapes, tile-periodic noise for seamless tiles, and the named-sprite list
// each group of pictures hands to the registration.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/art/PixelArt.h"
#include "platform/render/Sprite.h"

namespace minicade::content::arena_art {

// Texture pixels per world unit of every arena picture but the skill icons.
constexpr float kPixelsPerUnit = 16;
// Skill icons are UI pictures, sized like the engine's UI pieces.
constexpr float kIconPixelsPerUnit = 100;

struct NamedSprite {
    SpritePtr sprite;
    std::string folder;
};
using SpriteList = std::vector<NamedSprite>;

// A world sprite of the whole texture, pivot at its centre.
SpritePtr worldSprite(std::shared_ptr<Texture> texture);
// Pixel-art rows (top row first) as a centred world sprite.
SpritePtr rowsSprite(std::string name, const std::vector<std::string_view>& rows, const Palette& palette);

// Every clear pixel touching an opaque one (sideways, not diagonally) becomes `ink`, so a shape
// drawn without an edge gets the dark pixel-art outline.
void traceOutline(Texture& t, Color ink);
// Darkens (factor < 1) or lightens (factor > 1) a colour, keeping its alpha.
Color shaded(Color c, float factor);
// Draws a pixel only over an opaque one (shading inside a drawn shape).
void paintOver(Texture& t, int x, int y, Color c);
// A filled ellipse centred on (cx, cy) with radii rx, ry (pixel centres inside are painted).
void fillEllipse(Texture& t, float cx, float cy, float rx, float ry, Color c);
// Copies `source` scaled up by a whole factor onto `target` with its bottom-left at (x, y);
// clear source pixels leave the target as it is.
void blitScaled(Texture& target, const Texture& source, int x, int y, int factor);

// Rows of the left half of a left-right symmetric picture, completed by their mirror image.
std::vector<std::string> mirrored(const std::vector<std::string_view>& leftHalf);
// The rows as views, for pixelArt.
std::vector<std::string_view> views(const std::vector<std::string>& rows);

// A deterministic value in [0, 1) for a cell: the same cell always gives the same value, so
// pictures drawn with it are the same in every run.
float cellNoise(int x, int y, uint32_t seed);
// Sets (x, y) with both coordinates wrapped into the texture, so a tile's pattern continues
// across its edges.
void setWrapped(Texture& t, int x, int y, Color c);

}  // namespace minicade::content::arena_art

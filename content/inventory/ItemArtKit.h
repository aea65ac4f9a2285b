#pragma once
// Shapes the 32 × 32 item pictures are drawn with (y up, pixel centres at +0.5), on top of the
// engine's pixel-art tools and the arena's outline and shading helpers.
#include <memory>
#include <string>
#include <vector>

#include "content/art/ArtKit.h"
#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace minicade::content::inventory_art {

constexpr int kItemPixels = 32;
// The outline every item picture gets.
inline const Color kInk = hexColor("#1b1420");

std::shared_ptr<Texture> blankItem(const std::string& picName);
// A line of width 2 × radius between two points.
void thickLine(Texture& t, Vec2 a, Vec2 b, float radius, Color c);
// A filled polygon (corners in order).
void fillPolygon(Texture& t, const std::vector<Vec2>& corners, Color c);
// A ring between two radii.
void ring(Texture& t, Vec2 centre, float inner, float outer, Color c);
// Darker toward the bottom right, lighter toward the top left, only over drawn pixels.
void shadeBody(Texture& t, float strength = 0.18f);
// Outline, then a sprite for the UI, named "ItemSprites/<picName>".
std::shared_ptr<const Sprite> finishItem(std::shared_ptr<Texture> t, const std::string& picName);

struct ItemPicture {
    std::string picName;
    std::shared_ptr<const Sprite> sprite;
};
std::vector<ItemPicture> equipmentPictures();
std::vector<ItemPicture> itemPictures();

}  // namespace minicade::content::inventory_art

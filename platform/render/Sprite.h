#pragma once
// A picture: a rectangle of a texture, with a pivot (0..1 inside the rectangle; the point that sits
// on the object's position) and a scale in texture pixels per world unit.
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/render/Texture.h"

namespace minicade {

// Edges of a sprite, in texture pixels, that keep their size when it is stretched as a sliced
// UI image (panels and buttons: the corners stay crisp, the middle stretches).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // in texture pixels, from the bottom-left corner
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;

    // Width and height in world units.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // A sprite of the whole texture, named after it.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
    // A sprite of `rect` of the texture; the rectangle is clipped to the texture and a
    // non-positive pixelsPerUnit becomes 100 (logged).
    static std::shared_ptr<Sprite> create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace minicade

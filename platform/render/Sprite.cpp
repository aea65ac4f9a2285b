/*
 * Builds sprites from a texture and a pixel rect, correcting a bad scale or a rect that reaches
 * outside the texture instead of failing.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace minicade {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
    // The name and size are read before the call below moves the texture pointer away; with no
    // texture the rect is a default one.
    std::string name = texture ? texture->name() : std::string("sprite");
    Rect whole = texture ? Rect{0, 0, float(texture->width()), float(texture->height())} : Rect{};
    return create(std::move(name), std::move(texture), whole, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        Log::warning("sprite '{0}': pixels per unit {1} replaced by 100", name, pixelsPerUnit);
        pixelsPerUnit = 100;
    }
    if (texture) {
        float w = float(texture->width()), h = float(texture->height());
        float x0 = std::clamp(rect.x, 0.f, w), y0 = std::clamp(rect.y, 0.f, h);
        // Bounding the far edge below by x0 keeps the width from going negative. In a texture 64
        // wide, a rect at x 48 with width 32 keeps a width of 16.
        float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
        rect = {x0, y0, x1 - x0, y1 - y0};
    }
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

}  // namespace minicade

#pragma once
// Draws a sprite at its object's transform: tinted by `color` (alpha included), in the order of
// its sorting layer, then its sorting order within the layer (higher on top), optionally mirrored.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"

namespace minicade {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }

    const std::string& sortingLayer() const { return sortingLayer_; }
    void sortingLayer(std::string name);
    int sortingLayerIndex() const { return sortingLayerIndex_; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }

    bool flipX() const { return flipX_; }
    void flipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void flipY(bool on) { flipY_ = on; }

    // The world rectangle around the sprite as drawn now (position, rotation, scale, pivot, flips);
    // an empty rectangle at the object's position without a sprite.
    Rect bounds() const;
    // Creation order, for a stable draw order of equal keys.
    uint64_t serial() const { return serial_; }

private:
    SpritePtr sprite_;
    Color color_ = Color::white();
    std::string sortingLayer_ = "Default";
    int sortingLayerIndex_ = defaultLayerIndex();
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
    uint64_t serial_ = nextSerial();

    static int defaultLayerIndex();
    static uint64_t nextSerial();
};

// The world corners of a sprite drawn with this pose, lower-left first, counter-clockwise.
struct SpriteQuad {
    Vec2 corners[4];
};
SpriteQuad spriteQuad(const Sprite& sprite, Vec2 position, float rotationDegrees, Vec2 scale, bool flipX, bool flipY);

}  // namespace minicade

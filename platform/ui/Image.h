#pragma once
// A picture on a canvas: its sprite stretched over the rectangle (or a plain rectangle of `color`
// without a sprite). A sliced image keeps the sprite's border at its size (in canvas units, one
// `borderScale` canvas units per texture pixel) and stretches the middle. A filled
// image shows only part of it: `fillAmount` (0..1) of the width, of the height, or of a turn
// around the centre.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial: Bottom 0, Right 1, Top 2, Left 3.
    using FillOrigin = int;

    Image() = default;
    explicit Image(SpritePtr sprite) : sprite_(std::move(sprite)) {}

    const SpritePtr& sprite() const { return sprite_; }
    void sprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void type(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void fillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN reads as 0.
    void fillAmount(float f) { fillAmount_ = f > 0 ? (f < 1 ? f : 1.f) : 0.f; }
    // Canvas units per texture pixel of a sliced image's border.
    float borderScale() const { return borderScale_; }
    void borderScale(float s) { borderScale_ = s > 0 ? s : 1.f; }
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool on) { preserveAspect_ = on; }

    // The visible part as a convex polygon in the unit square of the rectangle ((0, 0) bottom left,
    // (1, 1) top right), counter-clockwise; empty when nothing shows. The first point of a radial
    // fill is the centre, so the polygon can be drawn as a fan.
    std::vector<Vec2> visibleShape() const;

    // A sliced image's nine pieces: where each piece of the sprite (texture pixels) goes on the
    // screen. Pieces of no size are left out. Borders wider than the rectangle shrink to fit.
    struct Slice {
        Rect source;  // in texture pixels, bottom-left origin
        Rect screen;  // screen pixels
    };
    std::vector<Slice> slices(const UiFrame& frame) const;
    // The rectangle the sprite is drawn into: the screen rectangle, shrunk to the sprite's aspect
    // when preserveAspect is set.
    Rect drawRect() const;

private:
    std::vector<Vec2> radialShape() const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
};

}  // namespace minicade

#pragma once
// Something a canvas draws: an image or a text. Its rectangle is its object's RectTransform.
// `raycastTarget` makes it catch the pointer for its object (and so for handlers up its parents).
// The drawn colour is `color` times the tint a Selectable (button, slider) sets for its state.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool on) { raycastTarget_ = on; }
    Color tint() const { return tint_; }
    void tint(Color c) { tint_ = c; }
    Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }

    RectTransform* rectTransform() const;
    Rect screenRect() const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace minicade

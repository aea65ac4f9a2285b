/*
 * New values, from code or the pointer, go through set(), which clamps, stops if nothing changed,
 * moves the fill and handle, and then notifies. Changing the range or the rounding sends the
 * current value down the same path. A pointer position becomes a fraction of the width first, then
 * a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

float Slider::clampToRange(float v) const {
    // NaN passes through std::clamp and never equals value_, so it is replaced by the minimum
    // first.
    if (std::isnan(v)) v = min_;
    // std::clamp needs lo <= hi, but min_ may lie above max_, on purpose or while the two are
    // being set one after the other.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    float next = clampToRange(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::minValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::maxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::wholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // A reversed range works too: from 10 to 0, the value 2 gives (2 - 10) / (0 - 10) = 0.8.
    return clamp01((value_ - min_) / (max_ - min_));
}

void Slider::normalizedValue(float t) { value(lerp(min_, max_, clamp01(t))); }

void Slider::valueFromPointer(Vec2 screen) {
    Rect r = uiFrameOf(gameObject()).screenRect();
    if (r.width <= 0) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25; positions beyond the
    // ends are clamped to 0 or 1.
    normalizedValue((screen.x - r.x) / r.width);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isInteractive()) valueFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractive()) valueFromPointer(e.position);
}

void Slider::onActivate() {
    Selectable::onActivate();
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin({0, fill->anchorMin().y});
        fill->anchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin({t, handle->anchorMin().y});
        handle->anchorMax({t, handle->anchorMax().y});
    }
}

}  // namespace minicade

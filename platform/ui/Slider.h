#pragma once
// A slider between minValue and maxValue. The value is kept inside the range (and rounded to a
// whole number with wholeNumbers); onValueChanged is called with the new value whenever it
// changes, from code or from the pointer (pressing or dragging over the slider's rectangle, left
// to right). The optional fill and handle rectangles follow the value.
#include "platform/Ref.h"
#include "platform/ui/EventList.h"
#include "platform/ui/Selectable.h"

namespace minicade {

class RectTransform;

class Slider : public Selectable {
public:
    EventList<float> onValueChanged;
    Ref<RectTransform> fillRect;    // stretched from the left to the value
    Ref<RectTransform> handleRect;  // placed at the value

    float minValue() const { return min_; }
    void minValue(float v);
    float maxValue() const { return max_; }
    void maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void wholeNumbers(bool on);

    float value() const { return value_; }
    void value(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0..1 across the range (0 for an empty range).
    float normalizedValue() const;
    void normalizedValue(float t);

    unsigned pointerEvents() const override { return Selectable::pointerEvents() | Drag; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

protected:
    void onActivate() override;

private:
    void set(float v, bool notify);
    float clampToRange(float v) const;
    void valueFromPointer(Vec2 screen);
    void updateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace minicade

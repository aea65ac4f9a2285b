#pragma once
// How a canvas maps its units to screen pixels. With a constant pixel size one unit is
// `scaleFactor` pixels; scaling with the screen size compares the screen with the reference
// resolution and takes the width ratio, the height ratio, or a mix of the two in log space
// (`matchWidthOrHeight` 0 = width, 1 = height), so layouts keep their proportions.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode mode() const { return mode_; }
    void mode(ScaleMode m) { mode_ = m; }
    Vec2 referenceResolution() const { return reference_; }
    void referenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void matchWidthOrHeight(float m) { match_ = clamp01(m); }
    float scaleFactor() const { return scaleFactor_; }
    // Non-positive or NaN factors are ignored (logged).
    void scaleFactor(float f);

    // Screen pixels per canvas unit on a screen of this size.
    float scaleFor(Vec2 screenSize) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1280, 720};
    float match_ = 0.5f;
    float scaleFactor_ = 1;
};

}  // namespace minicade

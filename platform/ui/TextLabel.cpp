/*
 * Tells a canvas text from a world text by looking for a root canvas, and turns the alignment into
 * a pivot.
 */
#include "platform/ui/TextLabel.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace minicade {

bool TextLabel::inWorld() const { return Canvas::rootOf(gameObject()) == nullptr; }

Vec2 TextLabel::alignmentPivot() const {
    int i = static_cast<int>(alignment_);
    // Relies on the enum's row-by-row order: UpperRight is 2, so column 2, row 0 and pivot {1, 1}.
    int column = i % 3, row = i / 3;
    return {column * 0.5f, 1.f - row * 0.5f};
}

}  // namespace minicade

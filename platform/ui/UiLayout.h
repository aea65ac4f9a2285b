#pragma once
// The graphics of every user interface in drawing order (the last one drawn is on top): canvases by
// sort order, then in the order they were created; inside a canvas depth first in hierarchy
// order, the components of one object in their order. Inactive objects, disabled components and
// disabled canvases are left out. The window backend draws this list; the EventRouter hit-tests it
// from the end.
#include <vector>

#include "platform/Math.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

class Engine;
class Canvas;
class Graphic;

struct UiElement {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    UiFrame frame;
    Rect screenRect;
};

std::vector<UiElement> collectUiElements(Engine& engine);

}  // namespace minicade

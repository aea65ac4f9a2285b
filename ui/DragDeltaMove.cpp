/*
 * Turns a held left button into movement of a picture or a camera. The press stores the pointer
 * and the view's position, and each frame until the release places the view from those two anchors
 * plus the whole offset so far. Nothing is accumulated between frames, so rounding to steps cannot
 * build up into drift.
 */
#include "ui/DragDeltaMove.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

Vec2 DragDeltaMove::dragSteps(Vec2 movement) const {
    // The default rounding mode sends halves to the even neighbour.
    return {std::nearbyint(movement.x / minDragUnit), std::nearbyint(movement.y / minDragUnit)};
}

void DragDeltaMove::onFrame() {
    // Written as a negated comparison so that NaN is caught too; the second test stops infinity.
    if (!(minDragUnit > 0) || !std::isfinite(minDragUnit)) {
        // Steps of no size cannot be counted; the view stays where it is.
        if (!warned_) Log::warning("DragDeltaMove on {0}: minDragUnit {1} is not positive; dragging is off", name(), minDragUnit);
        warned_ = true;
        return;
    }
    Input& input = engine().system<Input>();
    if (input.mouseButtonDown(0)) beginDrag(input.mousePosition());
    // Tested before the move, so the view stays put in the frame of the release.
    if (input.mouseButtonUp(0)) startDragging = false;
    if (startDragging) dragTo(input.mousePosition());
}

void DragDeltaMove::beginDrag(Vec2 mouse) {
    if (!viewportObject) {
        if (!warned_) Log::warning("DragDeltaMove on {0}: no viewport object to drag", name());
        warned_ = true;
        return;
    }
    dragStartPos = {mouse.x, mouse.y, 0};
    if (viewportType == ViewportType::Image) {
        auto* rect = viewportObject->component<RectTransform>();
        if (!rect) {
            Log::warning("DragDeltaMove on {0}: {1} has no RectTransform to drag", name(), viewportObject->name());
            // Leaves before startDragging is set, so no drag begins without a start position.
            return;
        }
        viewportDragStartPos = rect->anchoredPosition();
    } else {
        viewportDragStartPos = viewportObject->transform().position().xy();
    }
    startDragging = true;
}

void DragDeltaMove::dragTo(Vec2 mouse) {
    if (!viewportObject) {
        startDragging = false;
        return;
    }
    // With both defaults of 0.1, a pointer movement of 50 pixels is 500 steps of 0.01, an offset
    // of 5.
    Vec2 offset = dragSteps(mouse - dragStartPos.xy()) * (minDragUnit * dragScaleRatio);
    if (viewportType == ViewportType::Image) {
        if (auto* rect = viewportObject->component<RectTransform>()) rect->anchoredPosition(viewportDragStartPos + offset);
        return;
    }
    // Stays 1 when scaling is off or the object has no camera. At an orthographic size of 5, an
    // offset of 5 moves the view by 25.
    float scale = 1;
    if (adaptiveViewportSizeScale)
        if (auto* camera = viewportObject->component<Camera>()) scale = camera->orthographicSize();
    Transform& view = viewportObject->transform();
    Vec2 moved = viewportDragStartPos - offset * scale;
    view.position({moved.x, moved.y, view.position().z});
}

}  // namespace minicade

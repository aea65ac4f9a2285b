#pragma once
// Drags a view with the left mouse button, in whole steps of `minDragUnit` pixels: a picture's
// anchored position follows the pointer, a camera moves against it (so the scene follows the
// pointer), optionally scaled by the camera's orthographic size.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class DragDeltaMove : public Component {
public:
    enum class ViewportType { Camera = 0, Image = 1 };

    float minDragUnit = 0.1f;
    float dragScaleRatio = 0.1f;
    bool adaptiveViewportSizeScale = false;
    ViewportType viewportType = ViewportType::Image;
    // Holds a RectTransform (Image) or a Camera (Camera).
    Ref<GameObject> viewportObject;
    bool startDragging = false;
    Vec3 dragStartPos{};
    Vec2 viewportDragStartPos{};

    // Whole steps of `minDragUnit` in a pointer movement, per axis (halves to the even neighbour).
    Vec2 dragSteps(Vec2 movement) const;

protected:
    void onFrame() override;

private:
    void beginDrag(Vec2 mouse);
    void dragTo(Vec2 mouse);
    bool warned_ = false;
};

}  // namespace minicade

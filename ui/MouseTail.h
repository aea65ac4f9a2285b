#pragma once
// A particle trail that follows the mouse: the `particle` template is made once at start and,
// while `isOn`, kept active at the pointer, `distance` in front of the UI camera (or of the
// main camera when no UI camera is set).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Camera;
class GameObject;

class MouseTail : public Component {
public:
    static MouseTail* Instance;

    bool isOn = true;
    Ref<Camera> uiCamera;
    Template particle;
    float distance = 20;
    Vec3 pos{};
    Ref<GameObject> particleIns;

    // Moves the trail to the pointer.
    void ShowTail();

    // The world point under a screen point, `distance` in front of the tail's camera; the screen
    // point is clamped to the screen (of the given size, or the current one).
    static Vec3 ScreenToWorldPoint(Vec3 screenPos, float distance);
    static Vec3 ScreenToWorldPoint(Vec3 screenPos, float width, float height, float distance);

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
};

}  // namespace minicade

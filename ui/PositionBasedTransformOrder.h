#pragma once
// Gives its object a depth by its height on the screen: every frame z becomes
// (screen y - screen height) / screen height × 5, from -5 at the bottom edge to 0 at the top.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Camera;

class PositionBasedTransformOrder : public Component {
public:
    Ref<Camera> _camera;

protected:
    void onCreate() override;
    void onFrame() override;

private:
    bool warned_ = false;
};

}  // namespace minicade

#include "ui/PositionBasedTransformOrder.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"

namespace minicade {

void PositionBasedTransformOrder::onCreate() { _camera = Camera::main(engine()); }

void PositionBasedTransformOrder::onFrame() {
    // A scene may bring its camera after this object; look again rather than give up for good.
    if (!_camera) _camera = Camera::main(engine());
    if (!_camera) {
        if (!warned_) Log::warning("PositionBasedTransformOrder on {0}: no main camera, depth left as it is", name());
        warned_ = true;
        return;
    }
    float height = _camera->screenSize().y;
    if (!(height > 0)) return;
    Vec3 position = transform().position();
    float screenY = _camera->worldToScreenPoint(position).y;
    position.z = (screenY - height) / height * 5;
    transform().position(position);
}

}  // namespace minicade

/*
 * Scales both speeds by the frame time, so the drift does not depend on the frame rate.
 */
#include "ui/Move.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace minicade {

void Move::onFrame() {
    float dt = time().deltaTime();
    transform().translate({x_speed * dt, y_speed * dt, 0});
}

}  // namespace minicade

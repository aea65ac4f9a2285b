/*
 * Adds the speed times the frame time to the local rotation, so the spin is independent of the
 * frame rate.
 */
#include "ui/RotateAnimation.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace minicade::main {

void RotateAnimation::onFrame() {
    transform().localRotation(transform().localRotation() + angleSpeed * time().deltaTime());
}

}  // namespace minicade::main

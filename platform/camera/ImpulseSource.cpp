/*
 * Scales a velocity by the component's amplitude and hands it to the camera rig, which plays the
 * shake.
 */
#include "platform/camera/ImpulseSource.h"

#include "platform/Engine.h"
#include "platform/camera/CameraRig.h"

namespace minicade {

void ImpulseSource::generateImpulse(float force) { generateImpulse(defaultVelocity * force); }

void ImpulseSource::generateImpulse(Vec2 velocity) {
    engine().system<CameraRig>().addImpulse(velocity * amplitude, duration, frequency);
}

}  // namespace minicade

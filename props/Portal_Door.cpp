/*
 * Moves the player to a linked exit box, shifted by an amount worked out from the exit's rotation.
 */
#include "props/Portal_Door.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"

namespace minicade {

Vec3 Portal_Door::exitShift(float degrees) {
    if (!std::isfinite(degrees)) return {};
    float turn = std::fmod(degrees, 360.f);
    // fmod keeps the sign of its input: -450 leaves -90, which becomes 270 and shifts to the
    // right.
    if (turn < 0) turn += 360.f;
    // Rotations are compared as rotations, so -90 and 270 are one; a hair off a right angle is not.
    auto is = [turn](float a) { return std::fabs(turn - a) < 1e-3f || std::fabs(turn - a) > 360.f - 1e-3f; };
    // 359.9995 also counts as 0, through the second test in the lambda.
    if (is(0)) return {0, kExitShift, 0};
    if (is(180)) return {0, -kExitShift, 0};
    if (is(270)) return {kExitShift, 0, 0};
    if (is(90)) return {-kExitShift, 0, 0};
    // At any other angle the player lands on the exit itself.
    return {};
}

void Portal_Door::OnCollide(Collider& coll) {
    if (coll.gameObject().name() != "Player") return;
    if (!boxOUT) {
        Log::warning("portal door {0} has no exit", gameObject().name());
        return;
    }
    Transform& exit = boxOUT->transform();
    Vec3 to = exit.position() + exitShift(exit.rotation());
    to.z = 0;
    coll.gameObject().transform().position(to);
}

}  // namespace minicade

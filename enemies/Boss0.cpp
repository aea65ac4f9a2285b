/*
 * Start saves the unraged trigger and chase lengths, then each frame runs the base enemy's frame,
 * repositions the fireballs from the clock and reapplies the rage settings while hit points are
 * low.
 */
#include "enemies/Boss0.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::main {

namespace {

constexpr float kRageFireballSpeed = 4;
constexpr float kRageSpeed = 1;

}  // namespace

void Boss0::onStart() {
    Enemy::onStart();
    spriteRenderer = gameObject().component<minicade::SpriteRenderer>();
    startTriggerLength = triggerLength;
    startChaseLength = chaseLength;
    ImmuneTime = 0.2f;
}

bool Boss0::raging() const { return hitPointRatio(*this) <= kRageRatio; }

void Boss0::onFrame() {
    Enemy::onFrame();
    placeFireballs();
    if (raging()) rage();
}

void Boss0::placeFireballs() {
    float t = static_cast<float>(time().time());
    Vec3 centre = transform().position();
    for (size_t i = 0; i < fireballs.size() && i < fireballSpeed.size(); ++i) {
        if (!fireballs[i]) continue;
        // The angle follows from the clock alone, so no phase is stored; at angle 0 the negated
        // cosine puts a fireball 0.25 units left of the boss.
        float angle = t * fireballSpeed[i];
        fireballs[i]->transform().position(
            centre + Vec3{-std::cos(angle) * fireballDistance, std::sin(angle) * fireballDistance, 0});
    }
}

void Boss0::rage() {
    fireballSpeed = {kRageFireballSpeed, -kRageFireballSpeed};
    speedMultiple(kRageSpeed);
    // Rage runs every frame, so it doubles the saved length: 3 stays at 6 instead of growing to 12
    // and 24.
    triggerLength = 2 * startTriggerLength;
    chaseLength = 2 * startChaseLength;
    // The after-frame tint writes spriteColor over this later in the frame.
    if (spriteRenderer) spriteRenderer->color(Color::red());
}

}  // namespace minicade::main

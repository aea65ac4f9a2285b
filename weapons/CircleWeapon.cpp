/*
 * Two routines share the work: switchState alternates pulsing and resting phases, and at the start
 * of a pulsing phase it launches switchCollider, which toggles the collider while switchState
 * waits. The particles, where there are any, tell which phase comes next; otherwise resting_ does.
 */
#include "weapons/CircleWeapon.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {
constexpr float kPhaseSeconds = 4;
}  // namespace

void CircleWeapon::startLifeRoutines() {
    Weapon::startLifeRoutines();
    startRoutine(switchState());
}

Routine CircleWeapon::switchState() {
    Ref<Collider> collider = boxCollider ? boxCollider : Ref<Collider>(gameObject().component<Collider>());
    Ref<ParticleEffect> particles = gameObject().componentInChildren<ParticleEffect>();
    // An interval of 0 or less would pulse without end inside one phase.
    if (!(attackInterval > 0)) {
        Log::error("area weapon '{0}': attack interval {1} is not positive; it never pulses", name, attackInterval);
        if (collider) collider->enabled(false);
        co_return;
    }
    // Without particles, starting as resting makes the first phase a pulsing one.
    resting_ = true;
    while (true) {
        // Without particles the weapon keeps its own note of the phase.
        bool playing = particles ? particles->isPlaying() : !resting_;
        if (playing) {
            if (particles) particles->stop();
            resting_ = true;
        } else {
            startRoutine(switchCollider(collider, kPhaseSeconds, attackInterval));
            if (particles) particles->play();
            resting_ = false;
        }
        co_await wait(kPhaseSeconds);
    }
}

Routine CircleWeapon::switchCollider(Ref<Collider> collider, float duration, float interval) {
    if (!(interval > 0)) co_return;
    // A pulse lasts two intervals, so 4 s at an interval of 0.5 s gives 4 / 1 = 4 pulses. The
    // fraction is dropped to stay inside the phase; an interval above 2 s gives none.
    int count = truncateTowardZero(duration / (interval * 2));
    for (int i = 0; i < count; ++i) {
        // Clears the contact counts, so a target hit in the last pulse can be hit again.
        resetCollideTimes();
        if (collider) collider->enabled(true);
        co_await wait(interval);
        if (collider) collider->enabled(false);
        co_await wait(interval);
    }
}

}  // namespace minicade

/*
 * Runs a routine that keeps adding delta to one counter of the object, restarted at each later
 * activation.
 */
#include "weapons/ChangeHealthWithTime.h"

#include "core/Health.h"
#include "core/Stamina.h"
#include "platform/GameObject.h"

namespace minicade {

namespace {
Health* counterOf(const GameObject& o, ChangeHealthWithTime::ValueType type) {
    using V = ChangeHealthWithTime::ValueType;
    if (type == V::Stamina) return o.component<Stamina>();
    // Stamina is itself a Health, so the search must pass over it to find the real hit points.
    if (type == V::Health)
        for (Health* h : o.componentsOfType<Health>())
            if (!dynamic_cast<Stamina*>(h)) return h;
    return nullptr;  // Mana names no counter
}
}  // namespace

void ChangeHealthWithTime::onStart() {
    started_ = true;
    startRoutine(DecreaseHealth());
}

void ChangeHealthWithTime::onActivate() {
    // An activation before onStart is skipped, or two loops would run at once.
    if (started_) startRoutine(DecreaseHealth());
}

Routine ChangeHealthWithTime::DecreaseHealth() {
    Ref<Health> counter = counterOf(gameObject(), valueType);
    if (!counter) co_return;
    while (counter) {
        // The first change comes at once, before any wait.
        counter->value(counter->value() + delta);
        if (disableOnHealthZero && counter->value() <= 0) {
            gameObject().setActive(false);
            co_return;
        }
        co_await wait(interval);
    }
}

}  // namespace minicade

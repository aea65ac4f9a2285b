#include "enemies/SupporterEnemy.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade::main {

void SupporterEnemy::onStart() {
    Enemy::onStart();
    chooseSupportTarget();
}

void SupporterEnemy::onLateFrame() {
    Enemy::onLateFrame();
    Support(chooseSupportTarget());
}

// A dead ally (dying, waiting to respawn) is no target: healing it would raise hit points that
// its respawn or its pool then overwrites, and would waste the heal.
Enemy* SupporterEnemy::chooseSupportTarget() {
    auto enemies = engine().findObjectsOfType<Enemy>();
    Log::info("supporter sees {0} enemies", enemies.size());
    Enemy* weakest = nullptr;
    for (Enemy* e : enemies) {
        if (!e->isAlive || !e->isActiveAndEnabled()) continue;
        if (!weakest || e->hitPoint() < weakest->hitPoint()) weakest = e;
    }
    supportTarget = weakest;
    // The chase follows the ally.
    if (weakest) playTransform = &weakest->transform();
    return weakest;
}

void SupporterEnemy::Support(Enemy* target) {
    if (!target) return;
    double now = time().time();
    if (now - lastSupportTime <= supportCd) return;
    lastSupportTime = now;
    target->Heal(kHealAmount);
}

}  // namespace minicade::main

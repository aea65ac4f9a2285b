#include "enemies/SupporterEnemy.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/Log.h"

namespace minicade::main {

namespace {

struct SupportChoice {
    Enemy* weakest = nullptr;
    size_t seen = 0;
};

// A dead ally (dying, waiting to respawn) is no target: healing it would raise hit points that
// its respawn or its pool then overwrites, and would waste the heal.
// `enemies` is the caller's list, kept across scans so that a scan allocates nothing.
SupportChoice scanEnemies(Engine& engine, std::vector<Enemy*>& enemies) {
    SupportChoice choice;
    engine.findObjectsOfType(enemies);
    choice.seen = enemies.size();
    for (Enemy* e : enemies) {
        if (!e->isAlive || !e->isActiveAndEnabled()) continue;
        if (!choice.weakest || e->hitPoint() < choice.weakest->hitPoint()) choice.weakest = e;
    }
    return choice;
}

// Every supporter re-targets after every frame, and between their after-frame steps nothing but
// their own heals changes hit points or who is active: one scan serves all supporters of a frame
// instead of one scan each (a crowd with many supporters was quadratic). A heal forgets the scan,
// and the remembered winner is checked before each use.
class SupportChoiceOfFrame : public EngineSystem {
public:
    explicit SupportChoiceOfFrame(Engine& engine) : engine_(engine) {}

    SupportChoice current() {
        int64_t frame = engine_.time().frameCount();
        if (frame != frame_ || !stillHolds()) {
            SupportChoice scanned = scan();
            frame_ = frame;
            seen_ = scanned.seen;
            weakest_ = scanned.weakest;
            weakestHitPoint_ = scanned.weakest ? scanned.weakest->hitPoint() : 0;
            hadWeakest_ = scanned.weakest != nullptr;
        }
        return {weakest_.get(), seen_};
    }
    void forget() { frame_ = -1; }
    // A fresh scan that leaves the frame's choice alone.
    SupportChoice scan() { return scanEnemies(engine_, enemies_); }

private:
    bool stillHolds() const {
        if (!hadWeakest_) return true;
        Enemy* e = weakest_.get();
        return e && e->isAlive && e->isActiveAndEnabled() && e->hitPoint() == weakestHitPoint_;
    }

    Engine& engine_;
    std::vector<Enemy*> enemies_;
    int64_t frame_ = -1;
    size_t seen_ = 0;
    Ref<Enemy> weakest_;
    int weakestHitPoint_ = 0;
    bool hadWeakest_ = false;
};

}  // namespace

void SupporterEnemy::onStart() {
    Enemy::onStart();
    chooseSupportTarget();
}

void SupporterEnemy::onLateFrame() {
    Enemy::onLateFrame();
    auto& ofFrame = engine().system<SupportChoiceOfFrame>();
    SupportChoice choice = ofFrame.current();
    double lastBefore = lastSupportTime;
    Support(follow(choice.weakest, choice.seen));
    if (lastSupportTime != lastBefore) ofFrame.forget();
}

Enemy* SupporterEnemy::chooseSupportTarget() {
    SupportChoice choice = engine().system<SupportChoiceOfFrame>().scan();
    return follow(choice.weakest, choice.seen);
}

Enemy* SupporterEnemy::follow(Enemy* weakest, size_t seen) {
    Log::debug("supporter sees {0} enemies", seen);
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

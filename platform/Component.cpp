#include "platform/Component.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace minicade {

Component::~Component() {
    for (auto& h : routines_) h.stop();
}

void ComponentSteps::onFrame() { static_cast<Component*>(this)->lacksStep(frameStepBit); }
void ComponentSteps::onLateFrame() { static_cast<Component*>(this)->lacksStep(lateFrameStepBit); }
void ComponentSteps::onPhysicsStep() { static_cast<Component*>(this)->lacksStep(physicsStepBit); }

void Component::lacksStep(uint8_t step) {
    missingSteps_ |= step;
    engine().refreshSteps(*this);
}

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return *engine_; }
const Time& Component::time() const { return engine_->time(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
    return object_ && enabled_ && object_->activeInHierarchy() && !destroyPending_;
}

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy()) return;
    engine().componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        Log::warning("routine not started: object '{0}' is inactive", object_ ? object_->name() : "");
        return {};
    }
    auto& scheduler = engine().routines();
    if (routines_.size() >= pruneAt_) {
        // Drop handles of ended routines; the threshold doubles so that a component holding
        // many live routines does not pay a scan per start.
        std::erase_if(routines_, [](const RoutineHandle& h) { return !h.running(); });
        pruneAt_ = std::max(kFirstPruneAt, routines_.size() * 2);
    }
    // The first list has room up to the first prune, so the few routines a pooled object
    // starts per activation never grow it (the list is kept across activations).
    reserveRoutines();
    RoutineHandle h = scheduler.create(std::move(routine), this, &object_->transform());
    routines_.push_back(h);
    scheduler.begin(h);
    return h;
}

namespace {
// Emptied handle lists, kept with their capacity. Stopping a routine may run code that starts
// routines on the same component again; while its own list is being stopped, the component
// collects those in one of these. Nested stops each take one, hence a pool, not one list.
thread_local std::vector<std::vector<RoutineHandle>> spareRoutineLists;
}  // namespace

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    std::vector<RoutineHandle> stopping;
    stopping.swap(routines_);
    if (!spareRoutineLists.empty()) {
        routines_ = std::move(spareRoutineLists.back());
        spareRoutineLists.pop_back();
    }
    for (auto& h : stopping) h.stop();
    stopping.clear();
    // Nothing started meanwhile: the component keeps its own list, whose size fits what it
    // starts, and the spare goes back. Handing lists round between components would give a
    // projectile that needs five slots the list of one that needed two.
    if (routines_.empty()) routines_.swap(stopping);
    if (stopping.capacity() > 0) spareRoutineLists.push_back(std::move(stopping));
}

}  // namespace minicade

#include "platform/Component.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace minicade {

Component::~Component() {
    for (auto& h : routines_) h.stop();
}

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const Time& Component::time() const { return object_->engine().time(); }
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
        pruneAt_ = std::max<size_t>(8, routines_.size() * 2);
    }
    RoutineHandle h = scheduler.create(std::move(routine));
    routines_.push_back(h);
    scheduler.begin(h);
    return h;
}

namespace {
// Emptied handle lists, kept with their capacity. Stopping swaps a component's list for one of
// these, so a pooled component that starts its routines again on reuse does not allocate.
// Stopping a routine may run code that starts or stops routines again, hence a pool, not one list.
thread_local std::vector<std::vector<RoutineHandle>> spareRoutineLists;
}  // namespace

void Component::stopAllRoutines() {
    if (routines_.empty()) return;
    std::vector<RoutineHandle> handles;
    if (!spareRoutineLists.empty()) {
        handles = std::move(spareRoutineLists.back());
        spareRoutineLists.pop_back();
    }
    handles.swap(routines_);
    for (auto& h : handles) h.stop();
    handles.clear();
    if (handles.capacity() > 0) spareRoutineLists.push_back(std::move(handles));
}

}  // namespace minicade

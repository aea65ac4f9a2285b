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

void Component::stopAllRoutines() {
    auto handles = std::move(routines_);
    routines_.clear();
    for (auto& h : handles) h.stop();
}

}  // namespace minicade

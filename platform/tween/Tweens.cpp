/*
 * Runs all tweens from one list: the public calls build a record, add() gives it an id and appends
 * it, and lateFrame() advances the list once per call. A handle holds just the owner and the id
 * and looks the tween up on each use, so calls for an ended tween do nothing. Finished and killed
 * tweens leave the list before their callbacks run, because a callback may add or kill tweens and
 * so move the list's elements.
 */
#include "platform/tween/Tweens.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // The halves meet at t = 0.5, where both formulas give 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            // Overshoots the target and comes back: t = 0.5 gives about 1.09, and t = 1 gives
            // exactly 1.
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

bool TweenHandle::active() const { return owner_ && owner_->active(id_); }
void TweenHandle::kill(bool complete) {
    if (owner_) owner_->kill(id_, complete);
}
TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (owner_) owner_->setOnComplete(id_, std::move(callback));
    return *this;
}
TweenHandle& TweenHandle::ease(Ease e) {
    if (owner_) owner_->setEase(id_, e);
    return *this;
}
TweenHandle& TweenHandle::unscaled(bool on) {
    if (owner_) owner_->setUnscaled(id_, on);
    return *this;
}

namespace {
// NaN, infinite and negative times become 0, so they act at once instead of leaving a tween that
// never ends.
float safeSeconds(float s) { return std::isfinite(s) && s > 0 ? s : 0.f; }
}  // namespace

TweenHandle Tweens::add(Tween t) {
    t.id = nextId_++;
    t.duration = safeSeconds(t.duration);
    t.delay = safeSeconds(t.delay);
    tweens_.push_back(std::move(t));
    return {this, tweens_.back().id};
}

Tweens::Tween Tweens::make(Property property, GameObject* object, Vec3 target, float duration, float delay) {
    Tween t;
    t.property = property;
    t.object = object;
    // A null object can mean that none was given or that it has died since; this flag tells the
    // two apart.
    t.hasOwner = object != nullptr;
    t.to = target;
    t.duration = duration;
    t.delay = delay;
    return t;
}

TweenHandle Tweens::moveTo(GameObject& object, Vec3 target, float duration, float delay) {
    return add(make(Property::Position, &object, target, duration, delay));
}

TweenHandle Tweens::moveLocalTo(GameObject& object, Vec3 target, float duration, float delay) {
    return add(make(Property::LocalPosition, &object, target, duration, delay));
}

TweenHandle Tweens::scaleTo(GameObject& object, Vec3 target, float duration, float delay) {
    return add(make(Property::Scale, &object, target, duration, delay));
}

TweenHandle Tweens::delayedCall(float seconds, std::function<void()> fn, GameObject* owner) {
    // The wait is stored as the delay and the duration is 0, so the tween ends in the same step in
    // which its delay runs out.
    Tween t = make(Property::None, owner, {}, 0, seconds);
    t.call = std::move(fn);
    return add(std::move(t));
}

Tweens::Tween* Tweens::find(uint64_t id) {
    for (Tween& t : tweens_)
        if (t.id == id) return &t;
    return nullptr;
}

const Tweens::Tween* Tweens::find(uint64_t id) const {
    for (const Tween& t : tweens_)
        if (t.id == id) return &t;
    return nullptr;
}

void Tweens::setOnComplete(uint64_t id, std::function<void()> fn) {
    if (Tween* t = find(id)) t->onComplete = std::move(fn);
}
void Tweens::setEase(uint64_t id, Ease e) {
    if (Tween* t = find(id)) t->ease = e;
}
void Tweens::setUnscaled(uint64_t id, bool on) {
    if (Tween* t = find(id)) t->unscaled = on;
}

Vec3 Tweens::read(const Tween& t) const {
    const Transform& tr = t.object->transform();
    switch (t.property) {
        case Property::Position: return tr.position();
        case Property::LocalPosition: return tr.localPosition();
        case Property::Scale: return tr.localScale();
        case Property::None: break;
    }
    return {};
}

void Tweens::write(const Tween& t, Vec3 value) const {
    Transform& tr = t.object->transform();
    switch (t.property) {
        case Property::Position: tr.position(value); break;
        case Property::LocalPosition: tr.localPosition(value); break;
        case Property::Scale: tr.localScale(value); break;
        case Property::None: break;
    }
}

// Jumps to the end and runs the end's callbacks; the tween must not be touched afterwards, since
// a callback may add tweens.
void Tweens::finish(Tween& t) {
    // advance() returns true without writing the last value, so the exact target is set here.
    if (t.property != Property::None) write(t, t.to);
    auto call = std::move(t.call);
    auto done = std::move(t.onComplete);
    // An exception is logged and goes no further, so the other finished tweens still get their
    // turn. If the delayed call throws, onComplete is skipped.
    try {
        if (call) call();
        if (done) done();
    } catch (const std::exception& ex) {
        Log::error("tween callback failed: {0}", ex.what());
    }
}

bool Tweens::advance(Tween& t, float gameDelta, float unscaledDelta) {
    if (t.hasOwner && !t.object) return true;  // died with its object
    float dt = t.unscaled ? unscaledDelta : gameDelta;
    if (!t.started) {
        // With a delay of 0.1 and steps of 0.04, two steps leave 0.02. The third step starts the
        // tween and passes its other 0.02 on to elapsed, so no time is lost.
        if (t.delay > dt) {
            t.delay -= dt;
            return false;
        }
        dt -= t.delay;
        t.delay = 0;
        t.started = true;
        // Read only once the delay is over, so movement during the delay does not make the object
        // jump back.
        if (t.property != Property::None) t.from = read(t);
    }
    t.elapsed += dt;
    // A duration of 0 always returns here and never reaches the division below.
    if (t.elapsed >= t.duration) return true;
    if (t.property != Property::None) {
        float k = applyEase(t.ease, t.elapsed / t.duration);
        write(t, t.from + (t.to - t.from) * k);
    }
    return false;
}

void Tweens::lateFrame() {
    const float game = engine_.time().deltaTime();
    const float unscaled = engine_.time().unscaledDeltaTime();
    // Callbacks may add tweens (appended) or kill others, so finished ones are taken out first.
    std::vector<Tween> finished;
    size_t count = tweens_.size();
    for (size_t i = 0; i < count && i < tweens_.size();) {
        if (advance(tweens_[i], game, unscaled)) {
            finished.push_back(std::move(tweens_[i]));
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
            // The next tween has moved into slot i, so the index stays and the bound shrinks with
            // the list.
            --count;
        } else {
            ++i;
        }
    }
    // The owner is checked again because a callback earlier in this loop may have destroyed it.
    for (Tween& t : finished)
        if (!t.hasOwner || t.object) finish(t);
}

void Tweens::kill(uint64_t id, bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].id != id) continue;
        // Taken out of the list before finish(), whose callbacks may reallocate the vector and
        // leave a reference into it dangling.
        Tween t = std::move(tweens_[i]);
        tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
        if (complete && (!t.hasOwner || t.object)) finish(t);
        return;
    }
}

void Tweens::killAll(GameObject& object, bool complete) {
    // The ids are collected first because kill() erases from the list and its callbacks may change
    // it further. An id that is gone by its turn is ignored. Delayed calls owned by the object
    // count too, so `complete` runs them at once.
    std::vector<uint64_t> ids;
    for (const Tween& t : tweens_)
        if (t.object.get() == &object) ids.push_back(t.id);
    for (uint64_t id : ids) kill(id, complete);
}

}  // namespace minicade

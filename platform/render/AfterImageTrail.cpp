/*
 * Keeps a list of past poses of a sprite renderer and lets them fade out. Each frame ages the list
 * and drops what has expired before new snapshots are added, so a fresh one begins at age 0. A
 * negative sinceLast_ means that the next emitting frame takes a snapshot without waiting.
 */
#include "platform/render/AfterImageTrail.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

Color AfterImageTrail::colorOf(const Snapshot& s) const {
    float left = lifetime > 0 ? 1 - s.age / lifetime : 0.f;
    return color.withAlpha(startAlpha * clamp01(left));
}

void AfterImageTrail::snapshot() {
    SpriteRenderer* r = source ? source.get() : gameObject().component<SpriteRenderer>();
    if (!r || !r->sprite()) return;
    const Transform& t = r->transform();
    snapshots_.push_back({r->sprite(), t.position().xy(), t.rotation(), t.lossyScale().xy(), r->flipX(), r->flipY(),
                          r->sortingLayerIndex(), r->sortingOrder() - 1, 0});
}

void AfterImageTrail::onFrame() { advance(time().deltaTime()); }

void AfterImageTrail::advance(float seconds) {
    if (!(seconds >= 0)) return;
    for (Snapshot& s : snapshots_) s.age += seconds;
    std::erase_if(snapshots_, [this](const Snapshot& s) { return s.age >= lifetime; });
    if (!emitting) {
        sinceLast_ = -1;  // the first snapshot comes at once when emitting starts
        return;
    }
    if (sinceLast_ < 0) {
        sinceLast_ = 0;
        snapshot();
        return;
    }
    sinceLast_ += seconds;
    if (interval <= 0) {
        snapshot();
        return;
    }
    // At most a handful per frame, so a long frame cannot flood the list.
    for (int n = 0; sinceLast_ >= interval && n < 8; ++n) {
        sinceLast_ -= interval;
        snapshot();
    }
    // Drops the backlog left after eight snapshots: with an interval of 0.025, a frame of 0.5
    // seconds uses up 0.2, and the other 0.3 would otherwise spill into later frames.
    if (sinceLast_ >= interval) sinceLast_ = 0;
}

}  // namespace minicade

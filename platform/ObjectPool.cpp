#include "platform/ObjectPool.h"

#include <algorithm>

#include "platform/Assert.h"

namespace minicade {

namespace {
uint64_t g_nextPoolId = 1;

// Marks an instance with the pool that made it and whether it is in the pool now.
struct PoolMembership : Component {
    uint64_t pool = 0;
    bool pooled = false;
};
}  // namespace

ObjectPool::ObjectPool(Engine& engine, Template t, GameObject* parent)
    : engine_(engine), template_(std::move(t)), parent_(parent), hasParent_(parent != nullptr), id_(g_nextPoolId++) {}

GameObject& ObjectPool::build(bool active, bool inPlace) {
    GameObject* parent = parent_.get();
    if (hasParent_ && !parent) hasParent_ = false;  // the parent went away: build at the root
    Template marked{template_.name, [this, active](GameObject& root) {
                        if (template_.build) template_.build(root);
                        auto& m = root.addComponent<PoolMembership>();
                        m.pool = id_;
                        m.pooled = !active;
                        if (!active) root.setActive(false);
                    }};
    ++created_;
    // Every instance may come back at once: the free list has room for all, so a release never grows it.
    if (free_.capacity() < created_) free_.reserve(std::max(created_, 2 * free_.capacity()));
    if (!inPlace || !parent) return engine_.instantiate(marked, {}, 0, parent);
    GameObject& o = engine_.instantiate(marked, *parent);
    placedAt_ = o.transform().localPosition();
    placedRotation_ = o.transform().localRotation();
    return o;
}

// A pooled instance marked as taken (still inactive), or null when none is left.
GameObject* ObjectPool::takeFree() {
    while (!free_.empty()) {
        Ref<GameObject> ref = std::move(free_.back());
        free_.pop_back();
        GameObject* o = ref.get();
        if (!o || o->destroyPending()) continue;
        auto* m = o->component<PoolMembership>();
        MINICADE_ASSERT(m && m->pool == id_ && m->pooled, "an instance on a pool's free list is its own, pooled");
        m->pooled = false;
        return o;
    }
    return nullptr;
}

GameObject& ObjectPool::takeInPlace() {
    if (GameObject* o = takeFree()) {
        o->transform().localPosition(placedAt_);
        o->transform().localRotation(placedRotation_);
        o->setActive(true);
        return *o;
    }
    return build(true, true);
}

GameObject& ObjectPool::take(Vec3 position, float rotation) {
    if (GameObject* o = takeFree()) {
        o->transform().position(position);
        o->transform().rotation(rotation);
        o->setActive(true);
        return *o;
    }
    GameObject& o = build(true);
    o.transform().position(position);
    o.transform().rotation(rotation);
    o.setActive(true);
    return o;
}

bool ObjectPool::owns(const GameObject& o) const {
    auto* m = o.component<PoolMembership>();
    return m && m->pool == id_;
}

bool ObjectPool::release(GameObject& o) {
    if (!owns(o)) return false;
    auto* m = o.component<PoolMembership>();
    if (m->pooled) return true;
    m->pooled = true;
    o.setActive(false);
    free_.emplace_back(o);
    return true;
}

void ObjectPool::prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        free_.emplace_back(build(false));
    }
}

size_t ObjectPool::available() const {
    size_t n = 0;
    for (auto& r : free_)
        if (r && !r->destroyPending()) ++n;
    return n;
}

}  // namespace minicade

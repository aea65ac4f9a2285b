/*
 * Files collider pieces as proxies in one tree per slot, created on first use and kept when
 * emptied. Each tree's entries are indexed by proxy id, and the occupied_ bits tell queries which
 * trees to walk, so add and remove keep entries, counts and bits in step. A proxy id has meaning
 * only together with the slot it was added under.
 */
#include "platform/physics/detail/ColliderIndex.h"

#include "platform/Assert.h"

namespace minicade {

ColliderIndex::ColliderIndex() = default;
ColliderIndex::~ColliderIndex() = default;

ColliderIndex::Tree& ColliderIndex::tree(Slot slot) {
    auto& t = trees_[static_cast<size_t>(slot.row)][static_cast<size_t>(slot.group)];
    if (!t) t = std::make_unique<Tree>();
    return *t;
}

int ColliderIndex::add(Slot slot, const b2AABB& box, Entry entry) {
    MINICADE_ASSERT(slot.valid() && entry.collider, "a proxy is filed for a collider in a slot");
    Tree& t = tree(slot);
    int proxy = t.tree.CreateProxy(box, nullptr);
    // Box2D reuses freed ids, so the entries grow only when an id exceeds all earlier ones.
    if (static_cast<size_t>(proxy) >= t.entries.size()) t.entries.resize(static_cast<size_t>(proxy) + 1);
    MINICADE_ASSERT(!t.entries[static_cast<size_t>(proxy)].collider, "a new proxy's entry is free");
    t.entries[static_cast<size_t>(proxy)] = entry;
    // forEachTree dereferences the tree of every set bit without a null check, so a bit is set
    // only once its tree exists.
    if (t.proxies++ == 0) occupied_[static_cast<int>(slot.group)] |= LayerRows{1} << slot.row;
    if (++proxies_ > mostProxies_) mostProxies_ = proxies_;
    return proxy;
}

void ColliderIndex::move(Slot slot, int proxy, const b2AABB& box, b2Vec2 displacement) {
    MINICADE_ASSERT(holds(slot, proxy), "a moved proxy is in its slot's tree");
    tree(slot).tree.MoveProxy(proxy, box, displacement);
}

void ColliderIndex::remove(Slot slot, int proxy) {
    MINICADE_ASSERT(holds(slot, proxy), "a removed proxy is in its slot's tree");
    Tree& t = tree(slot);
    t.tree.DestroyProxy(proxy);
    t.entries[static_cast<size_t>(proxy)] = {};
    if (--t.proxies == 0) occupied_[static_cast<int>(slot.group)] &= ~(LayerRows{1} << slot.row);
    --proxies_;
}

bool ColliderIndex::holds(Slot slot, int proxy) const {
    if (!slot.valid() || proxy < 0) return false;
    const auto& t = trees_[static_cast<size_t>(slot.row)][static_cast<size_t>(slot.group)];
    return t && static_cast<size_t>(proxy) < t->entries.size() && t->entries[static_cast<size_t>(proxy)].collider &&
           t->proxies > 0;
}

}  // namespace minicade

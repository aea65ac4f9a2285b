#include "platform/physics/detail/ColliderIndex.h"

namespace minicade {

ColliderIndex::ColliderIndex() = default;
ColliderIndex::~ColliderIndex() = default;

ColliderIndex::Tree& ColliderIndex::tree(Slot slot) {
    auto& t = trees_[static_cast<size_t>(slot.row)][static_cast<size_t>(slot.group)];
    if (!t) t = std::make_unique<Tree>();
    return *t;
}

int ColliderIndex::add(Slot slot, const b2AABB& box, Entry entry) {
    Tree& t = tree(slot);
    int proxy = t.tree.CreateProxy(box, nullptr);
    if (static_cast<size_t>(proxy) >= t.entries.size()) t.entries.resize(static_cast<size_t>(proxy) + 1);
    t.entries[static_cast<size_t>(proxy)] = entry;
    if (t.proxies++ == 0) occupied_[static_cast<int>(slot.group)] |= LayerRows{1} << slot.row;
    return proxy;
}

void ColliderIndex::move(Slot slot, int proxy, const b2AABB& box, b2Vec2 displacement) {
    tree(slot).tree.MoveProxy(proxy, box, displacement);
}

void ColliderIndex::remove(Slot slot, int proxy) {
    Tree& t = tree(slot);
    t.tree.DestroyProxy(proxy);
    t.entries[static_cast<size_t>(proxy)] = {};
    if (--t.proxies == 0) occupied_[static_cast<int>(slot.group)] &= ~(LayerRows{1} << slot.row);
}

}  // namespace minicade

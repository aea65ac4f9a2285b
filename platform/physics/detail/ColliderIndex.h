#pragma once
// Where the colliders of a physics world are, for its queries and trigger contacts: every piece of
// every collider is a proxy in a Box2D dynamic tree, one tree per layer and kind of collider. A
// query walks only the trees of the layers and kinds it asks for, so a crowd of projectiles costs
// nothing to a query for enemies, and a solid collider looking for triggers never meets the solid
// crowd around it.
//
// Objects on a layer outside 0..31 are kept in a row of their own, which only queries without a
// layer mask visit. Private to the physics world's sources.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include "platform/physics/WorldBookkeeping.h"

namespace minicade {

class Collider;

class ColliderIndex {
public:
    using Slot = ColliderSlot;
    // What a proxy stands for.
    struct Entry {
        Collider* collider = nullptr;
        int piece = 0;
    };

    ColliderIndex();
    ~ColliderIndex();

    int add(Slot slot, const b2AABB& box, Entry entry);
    // `displacement`: how far the piece moved since its last move, which the tree uses to enlarge
    // the box ahead of it, so that a piece moving steadily is re-inserted only now and then.
    void move(Slot slot, int proxy, const b2AABB& box, b2Vec2 displacement);
    void remove(Slot slot, int proxy);
    // The most proxies the index has held at once: no query visits more, so lists of a query's
    // candidates with room for that many never grow.
    size_t mostProxies() const { return mostProxies_; }
    // Whether any tree of those rows and groups holds a proxy: a query of none of them meets nothing.
    bool holdsAny(LayerRows rows, uint8_t groups) const {
        for (int g = 0; g < kColliderGroups; ++g)
            if (((groups >> g) & 1u) && (rows & occupied_[g])) return true;
        return false;
    }

    // Whether any proxy of those rows and groups has an (enlarged) box touching `box`.
    bool touchesAny(LayerRows rows, uint8_t groups, const b2AABB& box) const {
        bool any = false;
        forEachTree(rows, groups, [&](const Tree& t) {
            if (any) return;
            FirstTouch first{&any};
            t.tree.Query(&first, box);
        });
        return any;
    }
    // Calls visit(const Entry&) for every proxy whose (enlarged) box touches `box`.
    template <class Visit>
    void query(LayerRows rows, uint8_t groups, const b2AABB& box, Visit&& visit) const {
        forEachTree(rows, groups, [&](const Tree& t) {
            Collector<Visit> collect{&t, &visit};
            t.tree.Query(&collect, box);
        });
    }
    // The same for proxies whose box the segment p1 → p2 crosses.
    template <class Visit>
    void raycast(LayerRows rows, uint8_t groups, const b2RayCastInput& input, Visit&& visit) const {
        forEachTree(rows, groups, [&](const Tree& t) {
            Collector<Visit> collect{&t, &visit};
            t.tree.RayCast(&collect, input);
        });
    }

private:
    struct Tree {
        b2DynamicTree tree;
        std::vector<Entry> entries;  // by proxy id
        int proxies = 0;
    };
    template <class Visit>
    struct Collector {
        const Tree* tree;
        Visit* visit;
        bool QueryCallback(int32 proxy) {
            (*visit)(tree->entries[static_cast<size_t>(proxy)]);
            return true;
        }
        float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
            (*visit)(tree->entries[static_cast<size_t>(proxy)]);
            return input.maxFraction;
        }
    };

    struct FirstTouch {
        bool* any;
        bool QueryCallback(int32) {
            *any = true;
            return false;  // one is enough
        }
    };

    template <class Each>
    void forEachTree(LayerRows rows, uint8_t groups, Each&& each) const {
        for (int g = 0; g < kColliderGroups; ++g) {
            if (!((groups >> g) & 1u)) continue;
            LayerRows live = rows & occupied_[g];
            while (live) {
                int row = __builtin_ctzll(live);
                live &= live - 1;
                each(*trees_[static_cast<size_t>(row)][static_cast<size_t>(g)]);
            }
        }
    }
    Tree& tree(Slot slot);
    // Whether `proxy` is a live proxy of the slot's tree (for the asserts).
    bool holds(Slot slot, int proxy) const;

    std::unique_ptr<Tree> trees_[kLayerCount + 1][kColliderGroups];
    // Per group, the rows whose tree holds proxies.
    LayerRows occupied_[kColliderGroups] = {};
    size_t proxies_ = 0, mostProxies_ = 0;
};

}  // namespace minicade

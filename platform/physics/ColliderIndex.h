#pragma once
// Where the colliders of a physics world are, for its queries and trigger contacts: every piece of
// every collider is a proxy in a Box2D dynamic tree, one tree per layer and kind of collider. A
// query walks only the trees of the layers and kinds it asks for, so a crowd of projectiles costs
// nothing to a query for enemies, and a solid collider looking for triggers never meets the solid
// crowd around it.
//
// Objects on a layer outside 0..31 are kept in a row of their own, which only queries without a
// layer mask visit.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>

#include "platform/physics/Layers.h"

namespace minicade {

class Collider;

// Kinds of colliders by the contacts they can take part in.
enum class ColliderGroup : uint8_t {
    Solid,          // solid, reports contacts
    TriggerOnBody,  // trigger moving with a body, reports contacts
    LooseTrigger,   // trigger without a body, reports contacts
    SilentSolid,    // solid, takes part in no contacts
    SilentTrigger,  // trigger, takes part in no contacts
};
constexpr int kColliderGroups = 5;
constexpr uint8_t groupBit(ColliderGroup g) { return static_cast<uint8_t>(1u << static_cast<int>(g)); }
constexpr uint8_t kSolidGroups = groupBit(ColliderGroup::Solid) | groupBit(ColliderGroup::SilentSolid);
constexpr uint8_t kAllGroups = (1u << kColliderGroups) - 1;

// Rows of the index: bit i for layer i (0..31), bit 32 for every other layer.
using LayerRows = uint64_t;
constexpr int kOtherLayersRow = kLayerCount;
constexpr LayerRows kAllRows = (LayerRows{1} << (kLayerCount + 1)) - 1;
constexpr int rowOfLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kOtherLayersRow; }

class ColliderIndex {
public:
    struct Slot {
        int row = -1;
        ColliderGroup group = ColliderGroup::Solid;
        bool valid() const { return row >= 0; }
        bool operator==(const Slot&) const = default;
    };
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

    std::unique_ptr<Tree> trees_[kLayerCount + 1][kColliderGroups];
    // Per group, the rows whose tree holds proxies.
    LayerRows occupied_[kColliderGroups] = {};
};

}  // namespace minicade

#pragma once
// What the physics world keeps on the collider and body components, in types of our own: the
// components' headers stay free of the simulation library, whose types only the physics world's
// own sources see (platform/physics/detail/).
#include <cstdint>

#include "platform/Math.h"
#include "platform/physics/Layers.h"

namespace minicade {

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

// Rows of the world's index of colliders: bit i for layer i (0..31), bit 32 for every other layer.
using LayerRows = uint64_t;
constexpr int kOtherLayersRow = kLayerCount;
constexpr LayerRows kAllRows = (LayerRows{1} << (kLayerCount + 1)) - 1;
constexpr int rowOfLayer(int layer) { return layer >= 0 && layer < kLayerCount ? layer : kOtherLayersRow; }

// Where in the index a collider's pieces are filed: a layer row and a kind of collider.
struct ColliderSlot {
    int row = -1;
    ColliderGroup group = ColliderGroup::Solid;
    bool valid() const { return row >= 0; }
    bool operator==(const ColliderSlot&) const = default;
};

// Where a collider's pieces stand: a position and a rotation kept as its sine and cosine, which
// most moves (those that do not turn) leave as they are.
struct PiecePlacement {
    Vec2 position{};
    float sin = 0, cos = 1;
};

// The simulation's bodies and fixtures, as opaque handles; only the physics world opens them.
struct SolverBody;
struct SolverFixture;

}  // namespace minicade

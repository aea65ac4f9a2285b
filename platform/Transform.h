#pragma once
// Position, rotation (degrees about z) and scale of an object, relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace minicade {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    // Writes of the value a transform already holds (a mover facing the way it faces) are not
    // reported as moves.
    void localPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        moved();
    }
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void localScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        moved();
    }

    Vec3 position() const;
    void position(Vec3 world);
    float rotation() const;
    void rotation(float worldDegrees);
    Vec3 lossyScale() const;
    // The object's own x and y axes in world space.
    Vec2 right() const { return directionFromDegrees(rotation()); }
    Vec2 up() const { return directionFromDegrees(rotation() + 90.f); }
    void translate(Vec3 worldDelta) { position(position() + worldDelta); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Moves of a muted transform are not listed (Engine::takeMovedTransforms). The list's reader
    // mutes a transform when nothing it keeps under it needs to hear of a move: the physics world,
    // when every collider there waits to be placed on demand anyway. Anything that may make a move
    // matter again (a collider, body or child added, a collider placed) unmutes it and its
    // ancestors, whose subtrees then hold something that needs to hear.
    bool movesMuted() const { return movesMuted_; }
    void muteMoves() { movesMuted_ = true; }
    void unmuteMoves() {
        // All the way up: a muted ancestor may stand above an unmuted one (a child made under it).
        for (Transform* t = this; t; t = t->parent_) t->movesMuted_ = false;
    }

    // The layers of the objects in this subtree, one bit each (any layer outside 0..31 sets every
    // bit). It may hold layers left since (a layer changed, a child gone): a move of the transform
    // stands for these layers, and holding more is only cautious.
    uint64_t subtreeLayers() const { return subtreeLayers_; }
    static uint64_t layerBit(int layer) { return layer >= 0 && layer < 32 ? uint64_t{1} << layer : ~uint64_t{0}; }

    Transform* parent() const { return parent_; }
    // Re-parents; with `worldPositionStays` the object keeps its place in the world.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t i) const { return *children_.at(i); }
    // A direct child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& other) const;
    size_t siblingIndex() const;

private:
    friend class GameObject;
    friend class Engine;
    void detachChild(Transform* c);
    // Tells the engine this transform (and so its subtree) changed since the last look.
    void moved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    // Index in the engine's list of moved transforms, valid while movedBatch_ is the list's
    // batch: taking the list starts a new batch, and no pass over the taken ones is needed.
    size_t movedSlot_ = SIZE_MAX;
    uint64_t movedBatch_ = 0;
    bool movesMuted_ = false;
    uint64_t subtreeLayers_ = 1;  // layer 0, every object's first
    // The transform and its ancestors hold `layers` too.
    void addSubtreeLayers(uint64_t layers) {
        for (Transform* t = this; t; t = t->parent_) t->subtreeLayers_ |= layers;
    }
};

}  // namespace minicade

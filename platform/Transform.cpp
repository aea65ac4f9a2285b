/*
 * Places objects in a tree by walking the parent chain on each query; no world value is cached.
 * World-space writes are converted to local ones and go through the local setters, which report
 * real changes to the engine. Re-parenting keeps the child lists, mute flags and layer bits in
 * step.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace minicade {

void Transform::moved() {
    if (movesMuted_) return;
    Engine& engine = owner_.engine();
    // Equal batches mean this transform is already in the engine's current list.
    if (movedBatch_ != engine.movedBatch()) engine.transformMoved(*this);
}

// Scale, then rotation, then offset, then the parent's turn: with scale 2, no rotation and offset
// 5, x = 1 becomes 7.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::scale(local, localScale_);
    Vec2 turned = rotate(scaled.xy(), localRotation_);
    Vec3 p{turned.x + localPosition_.x, turned.y + localPosition_.y, scaled.z + localPosition_.z};
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse, outermost ancestor first: 7 - 5 = 2, and 2 / 2 = 1. An axis
// scaled to zero has no inverse and yields 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p -= localPosition_;
    Vec2 turned = rotate(p.xy(), -localRotation_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safeDiv(turned.x, localScale_.x), safeDiv(turned.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::position(Vec3 world) { localPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.f); }

void Transform::rotation(float worldDegrees) { localRotation(worldDegrees - (parent_ ? parent_->rotation() : 0.f)); }

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::detachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the upward walks would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // World placement and active state must be read before parent_ changes, since both are
    // compared or restored afterwards.
    Vec3 worldPos = position();
    float worldRot = rotation();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The new ancestors' subtrees now hold whatever this one holds.
        parent_->unmuteMoves();
        parent_->addSubtreeLayers(subtreeLayers_);
    }
    if (worldPositionStays) {
        position(worldPos);
        rotation(worldRot);
    }
    // The setters stay silent when local values come out equal, or are not called at all, yet the
    // new parent can still move the object.
    moved();
    owner_.hierarchyChanged(wasActive);
}

Transform* Transform::find(std::string_view path) const {
    auto slash = path.find('/');
    auto head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_.name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed deeper search goes on to the next sibling of the same name.
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform& Transform::root() { return parent_ ? parent_->root() : *this; }

bool Transform::isChildOf(const Transform& other) const {
    // The walk starts at the parent, so a transform is not its own child.
    for (Transform* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace minicade

// Destroying objects and components: deferred to the end of the frame (or a delay), then carried
// out children first, and the registry compacted after.
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/detail/ScratchList.h"
#include "platform/detail/Subtree.h"

namespace minicade {

// With a delay, the object is only entered in a queue ordered by due time and stays fully alive
// until then: a delay of 2 at time 10 comes due at 12. destroyOrder_ settles equal due times in
// the order of the calls. Without a delay the object is marked at once, and a second call returns
// early.
void Engine::destroy(GameObject& o, float delay) {
    if (delay > 0) {
        delayedDestroys_.push({time_.time() + delay, destroyOrder_++, Ref<GameObject>(o)});
        return;
    }
    if (o.destroyPending_) return;
    markDestroyPending(o);
    pendingDestroys_.emplace_back(o);
}

// Marks the whole subtree and clears its due steps immediately, so no descendant gets another step
// even though the objects exist until processDestroys. A later destroy on a marked child is
// ignored, as the child goes with its root.
void Engine::markDestroyPending(GameObject& o) {
    o.destroyPending_ = true;
    for (auto& c : o.components_) refreshSteps(*c);
    for (Transform* c : o.transform().children()) markDestroyPending(c->gameObject());
}

void Engine::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    c.object_->componentsChanged();
    refreshSteps(c);
    pendingComponentDestroys_.emplace_back(c);
}

void Engine::processDestroys() {
    // Expired delays are turned into ordinary requests first, so the loop below carries them out
    // in the same call. The weak reference is copied before the pop, and reads as empty if the
    // object has died in the meantime.
    while (!delayedDestroys_.empty() && delayedDestroys_.top().due <= time_.time()) {
        Ref<GameObject> target = delayedDestroys_.top().target;
        delayedDestroys_.pop();
        if (target) destroy(*target);
    }
    // onDestroy may destroy more; keep going until nothing is pending.
    // The lists trade storage with kept ones, so that a frame's destroys allocate nothing.
    while (!pendingComponentDestroys_.empty() || !pendingDestroys_.empty()) {
        {
            ScratchList<Ref<Component>> comps(scratchComponentDestroys_);
            // Swapping leaves the pending list empty, so a component destroyed from within
            // onDestroy lands there for the next round instead of changing the list being walked.
            comps.list.swap(pendingComponentDestroys_);
            for (auto& c : comps.list)
                if (c) destroyComponentNow(*c);
        }
        ScratchList<Ref<GameObject>> objs(scratchDestroys_);
        objs.list.swap(pendingDestroys_);
        for (auto& o : objs.list)
            if (o) destroyNow(*o);
    }
}

void Engine::destroyComponentNow(Component& c) {
    c.stopAllRoutines();
    if (c.activated_) {
        c.activated_ = false;
        for (auto& s : systems_) s->componentDisabled(c);
        c.onDeactivate();
    }
    // A component whose onCreate never ran, for instance because its object was never active, gets
    // no onDestroy either.
    if (c.created_) c.onDestroy();
    GameObject& o = *c.object_;
    if (c.registryIndex_ < registry_.size()) {
        MINICADE_ASSERT(registry_[c.registryIndex_] == &c, "a component's registry slot holds it");
        // The slot is emptied rather than erased, so the indices of the other components hold
        // until compact runs.
        registry_[c.registryIndex_] = nullptr;
        dueSteps_[c.registryIndex_] = 0;
    }
    needsCompaction_ = true;
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the entry can destroy c, which is why o was taken from it beforehand and c is not
    // used after this.
    if (it != o.components_.end()) o.components_.erase(it);
    o.componentsChanged();
}

// Works in separate sweeps over the subtree: first everything is deactivated, then every created
// component gets onDestroy, and only then is the root detached and the storage released. Callbacks
// in the first two sweeps therefore run while all objects of the subtree still exist.
void Engine::destroyNow(GameObject& root) {
    ScratchList<GameObject*> scratch(scratchObjects_);
    std::vector<GameObject*>& subtree = scratch.list;
    collectSubtree(root, subtree);
    markDestroyPending(root);
    for (GameObject* o : subtree)
        if (o->activeInHierarchy()) {
            o->activeInHierarchy_ = false;
            deactivate(*o);
        }
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            c->stopAllRoutines();
            c->destroyPending_ = true;
            o->componentsChanged();
            if (c->created_) c->onDestroy();
        }
    if (GameObject* p = root.parent()) p->transform_.detachChild(&root.transform_);
    root.transform_.parent_ = nullptr;
    // Children before parents, so no object outlives the one it points to.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_)
            if (c->registryIndex_ < registry_.size()) {
                MINICADE_ASSERT(registry_[c->registryIndex_] == c.get(), "a component's registry slot holds it");
                registry_[c->registryIndex_] = nullptr;
                dueSteps_[c->registryIndex_] = 0;
            }
        size_t idx = o->objectIndex_;
        MINICADE_ASSERT(idx < objects_.size() && objects_[idx].get() == o, "an object's slot in the engine holds it");
        // movedSlot_ means something only while the transform's batch equals the current one;
        // after takeMovedTransforms raises the number, the slot refers to a list that has been
        // handed out.
        if (o->transform_.movedBatch_ == movedBatch_) {
            MINICADE_ASSERT(movedTransforms_[o->transform_.movedSlot_] == &o->transform_,
                            "a moved transform's slot in this batch holds it");
            movedTransforms_[o->transform_.movedSlot_] = nullptr;
        }
        forgetName(*o);
        o->markDestroyed();
        MINICADE_ASSERT(liveObjects_ > 0, "objects are counted out once");
        --liveObjects_;
        objects_[idx].reset();
    }
    needsCompaction_ = true;
}

void Engine::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Only what follows the first hole moves, so only that is renumbered.
    size_t kept = static_cast<size_t>(std::find(registry_.begin(), registry_.end(), nullptr) - registry_.begin());
    for (size_t i = kept; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (!c) continue;
        MINICADE_ASSERT(c->registryIndex_ == i, "a component knows its registry slot");
        registry_[kept] = c;
        dueSteps_[kept] = dueSteps_[i];
        c->registryIndex_ = kept++;
    }
    registry_.resize(kept);
    dueSteps_.resize(kept);
    kept = static_cast<size_t>(std::find(objects_.begin(), objects_.end(), nullptr) - objects_.begin());
    for (size_t i = kept; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        MINICADE_ASSERT(objects_[i]->objectIndex_ == i, "an object knows its slot in the engine");
        objects_[i]->objectIndex_ = kept;
        objects_[kept++] = std::move(objects_[i]);
    }
    objects_.resize(kept);
}

}  // namespace minicade

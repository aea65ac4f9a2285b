// The engine's objects: creating and instantiating them, the registry of their components, their
// activation, and finding them by name or tag.
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/detail/ScratchList.h"
#include "platform/detail/Subtree.h"

namespace minicade {

// Links and files the object but runs no callbacks. A child takes its parent's scene and active
// state, while a root goes to the active scene. Passing live as false lets the caller finish the
// object before awaken.
GameObject& Engine::newObject(std::string name, GameObject* parent, bool live) {
    Scene& scene = parent ? parent->scene() : *active_;
    auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& o = *owned;
    o.live_ = live;
    if (parent) {
        o.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&o.transform_);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    o.objectIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    rememberName(o);
    ++liveObjects_;
    return o;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    bool live = parent ? parent->live_ : !building_;
    return newObject(std::move(name), parent, live);
}

GameObject& Engine::instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent) {
    bool live = parent ? parent->live_ : !building_;
    // Created not live, whatever the parent is, so that awaken triggers activation only after the
    // template is built and the transform placed. Under a parent that is not live, or for a root
    // made while building_ is set, awaken is left out here.
    GameObject& o = newObject(t.name, parent, false);
    if (t.build) t.build(o);
    o.transform().position(position);
    o.transform().rotation(rotation);
    if (live) awaken(o);
    return o;
}

// Leaves the transform as the template's build function set it, unlike the overload that takes a
// position.
GameObject& Engine::instantiate(const Template& t, GameObject& parent) {
    GameObject& o = newObject(t.name, &parent, false);
    if (t.build) t.build(o);
    if (parent.live_) awaken(o);
    return o;
}

void Engine::transformMoved(Transform& t) {
    movedLayers_ |= t.subtreeLayers_;
    // Batch and slot together let destroyNow blank this entry directly, without searching the
    // list.
    t.movedBatch_ = movedBatch_;
    t.movedSlot_ = movedTransforms_.size();
    movedTransforms_.push_back(&t);
}

const std::vector<Transform*>& Engine::takeMovedTransforms() {
    // Tells step that somebody consumed the moves this frame, so it does not discard the ones
    // gathered since.
    movedTransformsRead_ = true;
    movedLayers_ = 0;
    ++movedBatch_;  // every listed transform's slot is stale from here on
    movedTaken_.clear();
    movedTaken_.swap(movedTransforms_);
    return movedTaken_;
}

void Engine::componentAttached(Component& c) {
    MINICADE_ASSERT(c.registryIndex_ == SIZE_MAX, "a component is registered once");
    MINICADE_ASSERT(registry_.size() == dueSteps_.size(), "every registered component has its due steps");
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
    dueSteps_.push_back(0);
    // Type lists exist only for types already asked for, and each must learn of the newcomer
    // because it is not rebuilt from the registry.
    for (auto& [type, list] : byType_)
        if (void* t = list.cast(c)) {
            if (list.members.size() >= list.sweepAt) {
                std::erase_if(list.members, [](const TypeMember& m) { return !m.component; });
                // With 50 survivors the next sweep waits for 100 entries; with 20 it waits for the
                // minimum of 64. Doubling keeps the sweeping cost per arrival small.
                list.sweepAt = std::max<size_t>(64, list.members.size() * 2);
            }
            list.members.push_back({Ref<Component>(c), t});
        }
    // Callbacks come last, when the registry and the type lists already hold the component.
    if (c.object_->activeInHierarchy()) createAndActivate(c);
}

void Engine::sweep(TypeList& list) {
    size_t dead = 0;
    for (const TypeMember& m : list.members) dead += !m.component;
    // Strictly more than half must be dead: 3 of 5 are swept out, 2 of 4 stay.
    if (dead * 2 > list.members.size()) std::erase_if(list.members, [](const TypeMember& m) { return !m.component; });
}

void Engine::awaken(GameObject& root) {
    ScratchList<GameObject*> subtree(scratchObjects_);
    collectSubtree(root, subtree.list);
    ScratchList<Ref<GameObject>> refs(scratchRefs_);
    // Weak references replace the raw pointers because callbacks run by activate may destroy
    // objects further down the list.
    refs.list.assign(subtree.list.begin(), subtree.list.end());
    for (auto& r : refs.list) {
        GameObject* o = r.get();
        if (!o || o->live_) continue;
        o->live_ = true;
        if (o->activeInHierarchy()) activate(*o);
    }
}

void Engine::objectActivationChanged(GameObject& o, bool nowActive) {
    if (nowActive) activate(o);
    else deactivate(o);
}

void Engine::activate(GameObject& o) {
    Ref<GameObject> self(o);
    // The size is read on every turn, so components attached by a callback are visited too, and
    // the loop ends if a callback destroys or deactivates the object.
    for (size_t i = 0; i < o.components_.size() && self && o.activeInHierarchy(); ++i)
        createAndActivate(*o.components_[i]);
}

// Brings a component as far as its state allows, and may be called repeatedly: created_ and
// activated_ keep onCreate and onActivate from running twice. The flags are set before the
// callbacks, so a nested call does not repeat them. After each callback self is checked, since the
// component may have destroyed itself.
void Engine::createAndActivate(Component& c) {
    GameObject& o = *c.object_;
    if (c.destroyPending_ || !o.activeInHierarchy()) return;
    Ref<Component> self(c);
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
        if (!self || !o.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.activated_) {
        c.activated_ = true;
        refreshSteps(c);
        c.onActivate();
        if (!self) return;
    }
    // A component can be queued twice, for example when disabled and enabled before its start;
    // runStarts skips the second entry because started_ is set by then.
    if (!c.started_ && c.enabled_) pendingStarts_.emplace_back(c);
}

// Resets only activated_. As created_ and started_ remain, a later activation runs onActivate
// again but neither onCreate nor onStart, provided they already ran.
void Engine::deactivate(GameObject& o) {
    Ref<GameObject> self(o);
    for (size_t i = 0; i < o.components_.size() && self; ++i) {
        Component& c = *o.components_[i];
        c.stopAllRoutines();
        if (!c.activated_) continue;
        c.activated_ = false;
        refreshSteps(c);
        for (auto& s : systems_) s->componentDisabled(c);
        c.onDeactivate();
    }
}

// Enabling takes the full path, so a component first enabled on an active object may get its
// onCreate here. Disabling does not itself stop routines, whereas deactivating the object does.
void Engine::componentEnabledChanged(Component& c) {
    if (c.enabled_) {
        createAndActivate(c);
    } else if (c.activated_) {
        c.activated_ = false;
        refreshSteps(c);
        for (auto& s : systems_) s->componentDisabled(c);
        c.onDeactivate();
    }
}

void Engine::rememberName(GameObject& o) {
    auto& list = byName_[o.name_].entries;
    // Placed by id rather than arrival: filing id 5 among 3 and 9 puts it between them, which the
    // binary search in forgetName relies on.
    auto at = std::upper_bound(list.begin(), list.end(), o.instanceId(),
                               [](uint64_t id, const NameEntry& e) { return id < e.id; });
    list.insert(at, NameEntry{o.instanceId(), &o});
}

void Engine::forgetName(GameObject& o) {
    auto it = byName_.find(o.name_);
    MINICADE_ASSERT(it != byName_.end(), "every object is filed under its name");
    if (it == byName_.end()) return;
    NameList& list = it->second;
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), o.instanceId(),
                               [](const NameEntry& e, uint64_t id) { return e.id < id; });
    const bool filed = at != list.entries.end() && at->id == o.instanceId() && at->object;
    MINICADE_ASSERT(filed && at->object == &o, "every object is filed under its name, once");
    if (!filed) return;
    at->object = nullptr;
    // In a list of five, the third removal triggers the sweep, as 3 * 2 exceeds 5; two empty slots
    // are left in place.
    if (++list.empty * 2 > list.entries.size()) {
        std::erase_if(list.entries, [](const NameEntry& e) { return !e.object; });
        list.empty = 0;
    }
    if (list.entries.empty()) byName_.erase(it);
}

GameObject* Engine::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // Entries are in id order, so the first usable one is the oldest. Objects awaiting destruction
    // are passed over although they still exist.
    for (const NameEntry& e : it->second.entries)
        if (e.object && !e.object->destroyPending_ && e.object->activeInHierarchy()) return e.object;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    // Tags have no index, so this walks every object slot, including those left null until
    // compaction.
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

}  // namespace minicade

/*
 * Keeps an object's name index, layer, component list and active state in step with the engine,
 * and delivers named messages to its components. Activation runs in two passes: hierarchyChanged
 * first settles the flags of the whole subtree, then reports each changed live object to the
 * engine, whose steps may call back in here. Messages go through dispatch, which matches handlers
 * by name and exact argument type.
 */
#include "platform/GameObject.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace minicade {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this), instanceId_(engine.nextObjectId()) {}

GameObject::~GameObject() = default;

void GameObject::layer(int l) {
    if (l == layer_) return;
    layer_ = l;
    transform_.addSubtreeLayers(Transform::layerBit(l));
    // Reported as a move of the old layer and the new (both in the subtree's layers), so that the
    // colliders are filed under the new one.
    transform_.unmuteMoves();
    // An object that is not live yet reports no move; only its layer and layer bits are set.
    if (live_) {
        transform_.moved();
        engine_->layersMoved(transform_.subtreeLayers());
    }
}

void GameObject::name(std::string n) {
    if (n == name_) return;
    // The engine's index is keyed by name, so the entry must go while name_ still holds the old
    // one.
    engine_->forgetName(*this);
    name_ = std::move(n);
    engine_->rememberName(*this);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->engine_ = engine_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Must precede componentAttached: a lookup made from there could otherwise get a remembered
    // null for this type.
    componentsChanged();
    engine_->componentAttached(ref);
}

void GameObject::setActive(bool active) {
    // Under an inactive parent only the own flag changes, as the walk then finds no hierarchy flag
    // to flip.
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    hierarchyChanged(was);
}

namespace {

// Working lists of one hierarchyChanged call. Activation steps may switch other objects on or off,
// so calls nest: each depth keeps its own lists, and every list keeps its capacity for the next
// call, so reusing pooled objects does not allocate.
struct ActivationScratch {
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<GameObject*> stack;
    std::vector<Ref<GameObject>> refs;
};

class ActivationScratchLease {
public:
    ActivationScratchLease() {
        // The pool holds pointers, so a nested call that grows it leaves the outer call's lists
        // where they are.
        if (depth_ == pool_.size()) pool_.push_back(std::make_unique<ActivationScratch>());
        scratch_ = pool_[depth_++].get();
    }
    ~ActivationScratchLease() {
        scratch_->changed.clear();
        scratch_->stack.clear();
        scratch_->refs.clear();
        --depth_;
    }
    ActivationScratchLease(const ActivationScratchLease&) = delete;
    ActivationScratchLease& operator=(const ActivationScratchLease&) = delete;
    ActivationScratch& operator*() const { return *scratch_; }

private:
    static thread_local std::vector<std::unique_ptr<ActivationScratch>> pool_;
    static thread_local size_t depth_;
    ActivationScratch* scratch_;
};

thread_local std::vector<std::unique_ptr<ActivationScratch>> ActivationScratchLease::pool_;
thread_local size_t ActivationScratchLease::depth_ = 0;

}  // namespace

void GameObject::hierarchyChanged(bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    ActivationScratchLease lease;
    auto& [changed, stack, refs] = *lease;
    // Settle every flag of the subtree first, so steps run below see the final state.
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        GameObject* p = o->parent();
        // A parent is popped before its children are pushed, so its flag is already final here.
        bool now = o->activeSelf_ && (!p || p->activeInHierarchy_);
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            if (o->live_) changed.emplace_back(o, now);
        }
        auto& kids = o->transform_.children();
        // Pushed in reverse so that the first child is popped first: changes are reported parent
        // first, siblings in order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // A step run below may destroy an object later in the list; its Ref then reads null and the
    // entry is skipped.
    for (auto& [o, now] : changed) refs.emplace_back(o);
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = refs[i].get();
        // Skips an entry that a nested call has overturned. If P's deactivation step switches P on
        // again, the nested call turns child C on too, and C's outer entry (false) no longer
        // matches.
        if (o && o->activeInHierarchy_ == changed[i].second)
            engine_->objectActivationChanged(*o, changed[i].second);
    }
}

void GameObject::send(std::string_view message, Require require) { dispatch(message, typeid(void), nullptr, require); }

void GameObject::dispatch(std::string_view message, std::type_index type, void* arg, Require require) {
    bool received = false;
    if (activeInHierarchy()) {
        // By index, since a handler may add components and so reallocate the list.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            for (size_t h = 0; h < c->handlers_.size(); ++h) {
                auto& handler = c->handlers_[h];
                if (handler.name != message) continue;
                // Types must be identical, with no conversion: an int sent to a handler taking
                // float is logged and does not count as received.
                if (handler.type != type) {
                    Log::error("message '{0}' to '{1}': the receiver takes another argument type", message, name_);
                    continue;
                }
                received = true;
                handler.call(arg);
            }
        }
    }
    if (!received && require == Require::Yes)
        Log::error("message '{0}' has no receiver on '{1}'", message, name_);
}

}  // namespace minicade

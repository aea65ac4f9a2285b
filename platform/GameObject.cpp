#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace minicade {

namespace {
uint64_t g_nextInstanceId = 1;
}

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this), instanceId_(g_nextInstanceId++) {}

GameObject::~GameObject() = default;

void GameObject::name(std::string n) {
    if (n == name_) return;
    engine_->forgetName(*this);
    name_ = std::move(n);
    engine_->rememberName(*this);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->componentAttached(ref);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    hierarchyChanged(was);
}

void GameObject::hierarchyChanged(bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    // Settle every flag of the subtree first, so steps run below see the final state.
    std::vector<std::pair<GameObject*, bool>> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        GameObject* p = o->parent();
        bool now = o->activeSelf_ && (!p || p->activeInHierarchy_);
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            if (o->live_) changed.emplace_back(o, now);
        }
        auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    std::vector<Ref<GameObject>> refs;
    refs.reserve(changed.size());
    for (auto& [o, now] : changed) refs.emplace_back(o);
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* o = refs[i].get();
        if (o && o->activeInHierarchy_ == changed[i].second)
            engine_->objectActivationChanged(*o, changed[i].second);
    }
}

void GameObject::send(std::string_view message, Require require) { dispatch(message, typeid(void), nullptr, require); }

void GameObject::dispatch(std::string_view message, std::type_index type, void* arg, Require require) {
    bool received = false;
    if (activeInHierarchy()) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            for (size_t h = 0; h < c->handlers_.size(); ++h) {
                auto& handler = c->handlers_[h];
                if (handler.name != message) continue;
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

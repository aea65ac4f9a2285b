#pragma once
// An object of a scene: name, tag, layer, active flag, a transform and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

namespace minicade {

class Engine;
class Scene;
class PhysicsWorld;
class PhysicsBody;

// Whether a message without any receiver is an error.
enum class Require { No, Yes };

class GameObject : public Tracked {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string n);
    const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // A new layer counts as a move of the transform, so that the physics world files the object's
    // colliders under it.
    void layer(int l);

    // Unique among all objects of this run, never reused.
    uint64_t instanceId() const { return instanceId_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return live_ && activeInHierarchy_; }
    void setActive(bool active);

    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* component() const {
        const void* key = &lookupKey<T>;
        for (const LookupMemo& m : lookups_)
            if (m.key == key && m.version == componentsVersion_) return static_cast<T*>(m.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) {
                found = t;
                break;
            }
        lookups_[nextLookup_++ % kLookupMemos] = {key, found, componentsVersion_};
        return found;
    }
    template <class T>
    std::vector<T*> componentsOfType() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants, depth first.
    template <class T>
    T* componentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = component<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().template componentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> componentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* componentInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (T* t = o->component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every component that handles `message`, in component order. Inactive objects get
    // no messages. With Require::Yes, no receiver at all is logged as an error.
    void send(std::string_view message, Require require = Require::No);
    template <class T>
    void send(std::string_view message, T&& arg, Require require = Require::No) {
        using Arg = std::remove_cvref_t<T>;
        Arg& a = const_cast<Arg&>(static_cast<const Arg&>(arg));
        dispatch(message, typeid(Arg), &a, require);
    }

    // Called by Transform when the parent changes.
    void hierarchyChanged(bool wasActiveInHierarchy);

private:
    friend class Engine;
    friend class PhysicsWorldCore;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : componentsOfType<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().collectInChildren(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void dispatch(std::string_view message, std::type_index type, void* arg, Require require);
    void refreshActivation();

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // The last answers of component<T>(), good while the components stay as they were: game code
    // asks for the same few types every frame, and each search casts every component. Every
    // change to the list or to a component's destroy flag moves componentsVersion_ on.
    template <class T>
    static constexpr char lookupKey = 0;
    struct LookupMemo {
        const void* key = nullptr;
        void* found = nullptr;
        uint32_t version = 0;
    };
    static constexpr size_t kLookupMemos = 4;
    mutable LookupMemo lookups_[kLookupMemos];
    mutable uint32_t nextLookup_ = 0;
    uint32_t componentsVersion_ = 1;
    void componentsChanged() { ++componentsVersion_; }
    // Kept by the physics world: this object's colliders and bodies that are in it, so that
    // following a moved transform needs no search through the components.
    std::vector<Collider*> physicsColliders_;
    std::vector<PhysicsBody*> physicsBodies_;
    size_t objectIndex_ = SIZE_MAX;
    uint64_t instanceId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // own flag and every parent's; meaningful once live
    bool live_ = false;              // set when its creation steps ran (after building)
    bool destroyPending_ = false;
};

}  // namespace minicade

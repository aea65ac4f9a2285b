#pragma once
// A piece of behaviour or data on a GameObject. The engine calls its steps:
//   onCreate     once, when its object is created active (else at its first activation)
//   onActivate   at every activation, onDeactivate at every deactivation
//   onStart      once, before its first frame step (after the creating code set its fields)
//   onFrame / onLateFrame every frame, onPhysicsStep every fixed step
//   onDestroy    when it or its object is destroyed (at the end of the frame)
//   onContactEnter/Stay/Exit for triggers of its object
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace minicade {

class GameObject;
class Transform;
class Engine;
class Collider;
class Time;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    bool isActiveAndEnabled() const;
    // Destroyed at the end of this frame (component lookups no longer see it).
    bool destroyPending() const { return destroyPending_; }

    // Runs the routine at once up to its first wait; it ends with this component's object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle) { handle.stop(); }
    void stopAllRoutines();

    // Contact notifications from the physics world (trigger colliders of this object).
    virtual void onContactEnter(Collider&) {}
    virtual void onContactStay(Collider&) {}
    virtual void onContactExit(Collider&) {}

protected:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}

    // Registers a receiver for messages sent to this object by name (see GameObject::send).
    template <class C, class T>
    void handle(std::string_view message, void (C::*method)(T)) {
        using Arg = std::remove_cvref_t<T>;
        C* self = static_cast<C*>(this);
        handlers_.push_back({std::string(message), typeid(Arg),
                             [self, method](void* arg) { (self->*method)(*static_cast<Arg*>(arg)); }});
    }
    template <class C>
    void handle(std::string_view message, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        handlers_.push_back({std::string(message), typeid(void), [self, method](void*) { (self->*method)(); }});
    }

private:
    friend class GameObject;
    friend class Engine;

    struct MessageHandler {
        std::string name;
        std::type_index type;
        std::function<void(void*)> call;
    };

    GameObject* object_ = nullptr;
    std::vector<RoutineHandle> routines_;
    std::vector<MessageHandler> handlers_;
    size_t registryIndex_ = SIZE_MAX;
    static constexpr size_t kFirstPruneAt = 8;
    size_t pruneAt_ = kFirstPruneAt;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activated_ = false;
    bool destroyPending_ = false;
};

}  // namespace minicade

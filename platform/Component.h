#pragma once
// A piece of behaviour or data on a GameObject. The engine calls its steps:
//   onCreate     once, when its object is created active (else at its first activation)
//   onActivate   at every activation, onDeactivate at every deactivation
//   onStart      once, before its first frame step (after the creating code set its fields)
//   onFrame / onLateFrame every frame, onPhysicsStep every fixed step
//   onDestroy    when it or its object is destroyed (at the end of the frame)
//   onContactEnter/Stay/Exit for triggers of its object
#include <cstdint>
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

// The steps run for every component on every frame or fixed step. They sit apart from Component
// so that only the engine's virtual call reaches these empty defaults: an override that calls its
// base class's step where no class in between defines one (Base::onFrame()) resolves to
// Component's hiding no-op below instead. Reaching a default thus proves the component's class
// has no such step, and the engine skips that step for the component from then on.
class ComponentSteps : public Tracked {
public:
    static constexpr uint8_t physicsStepBit = 1, frameStepBit = 2, lateFrameStepBit = 4, allStepBits = 7;

protected:
    virtual void onFrame();
    virtual void onLateFrame();
    virtual void onPhysicsStep();

private:
    friend class Engine;
};

class Component : public ComponentSteps {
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
    // Takes now the room for the few routines an activation starts, which startRoutine would
    // otherwise take at the first start: for pooled objects whose first routine starts in play.
    void reserveRoutines() {
        if (routines_.capacity() == 0) routines_.reserve(kFirstPruneAt);
    }
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // What an override's call to its base class's step finds when no class in between has one.
    // An unqualified onFrame() in such a class finds it too: the steps are the engine's to call.
    struct InheritedStep {};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void onFrame(InheritedStep = {}) {}
    void onLateFrame(InheritedStep = {}) {}
    void onPhysicsStep(InheritedStep = {}) {}
#pragma GCC diagnostic pop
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
    friend class ComponentSteps;

    struct MessageHandler {
        std::string name;
        std::type_index type;
        std::function<void(void*)> call;
    };

    GameObject* object_ = nullptr;
    // The object's engine, kept here as well: time() and engine() run in every frame of a crowd of
    // components, and reading them through the object costs a cache miss each.
    Engine* engine_ = nullptr;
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
    uint8_t missingSteps_ = 0;  // ComponentSteps bits of the steps its class turned out not to have

    void lacksStep(uint8_t step);
};

}  // namespace minicade

#pragma once
// The engine: owns every object, runs the frame, loads scenes and holds the clocks, the random
// source, the routine scheduler and the subsystems.
//
// Frame order: pending scene load (from outside a frame), clocks, system frame starts, start
// steps, fixed physics steps, start steps, frame steps, systems' steps before the routines,
// routine resumes, late steps, system late steps, drawing, deferred destroys, scene load, system
// frame ends.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/RoutineScheduler.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace minicade {

struct EngineOptions {
    bool realClock = false;          // the window: wall clock; tests and headless: virtual clock
    float frameTime = 1.f / 60.f;    // virtual clock's frame length
    uint64_t seed = 1;
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine alive now (the latest constructed one).
    static Engine& current();
    static bool exists();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    const EngineOptions& options() const { return options_; }

    template <class T>
    T& system() {
        if (T* found = findSystem<T>()) return *found;
        systems_.push_back(std::make_unique<T>(*this));
        size_t slot = systemSlot<T>();
        if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
        systemsBySlot_[slot] = systems_.back().get();
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* findSystem() {
        size_t slot = systemSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }

    // --- objects
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, Vec3 position = {}, float rotation = 0, GameObject* parent = nullptr);
    GameObject& instantiate(const Template& t, GameObject& parent);
    // Takes effect at the end of the frame (or after `delay` seconds of game time).
    void destroy(GameObject& o, float delay = 0);
    void destroy(Component& c);
    // Active objects only; the first created wins.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // In creation order. The cost follows the components of type T, not all components.
    template <class T>
    T* findObjectOfType() const {
        for (const TypeMember& m : membersOfType<T>())
            if (Component* c = m.component.get(); c && c->isActiveAndEnabled()) return static_cast<T*>(m.asType);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    // The same into `out` (emptied first), for callers that keep one list across frames.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        for (const TypeMember& m : membersOfType<T>())
            if (Component* c = m.component.get(); c && c->isActiveAndEnabled()) out.push_back(static_cast<T*>(m.asType));
    }
    size_t objectCount() const { return liveObjects_; }

    // --- scenes
    void addScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    // Replace the active scene at the end of the frame. False (and a log line) for an unknown scene.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoadProgress> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadProgress> loadSceneAsync(int buildIndex);
    int sceneIndex(std::string_view name) const;
    Scene& activeScene() { return *active_; }
    // Kept objects survive scene loads until moved back into the active scene.
    void keepAcrossLoads(GameObject& o);
    void moveToActiveScene(GameObject& o);
    bool isKept(const GameObject& o) const { return &o.scene() == kept_.get(); }
    using SceneLoaded = std::function<void(Scene&)>;
    int onSceneLoaded(SceneLoaded callback);
    void removeSceneLoaded(int id);

    // --- running
    void step();
    void runFrames(int frames);
    // Steps until at least `seconds` of game time have passed; a paused game stops at `maxFrames`.
    void runFor(double seconds, int maxFrames = 1'000'000);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool inFrame() const { return inFrame_; }

    // Transforms written since the last call, each once (null where one was destroyed since;
    // muted ones are left out, Transform::muteMoves);
    // a moved transform stands for its whole subtree. The physics world reads this before
    // queries so that they see objects where their transforms put them. The list is valid until
    // the next call; the two lists swap roles, so a frame of moves allocates nothing.
    const std::vector<Transform*>& takeMovedTransforms();
    void transformMoved(Transform& t);
    // The layers (Transform::subtreeLayers) of the transforms listed since the last call: a
    // reader that needs only some layers may leave the list for later if none of them moved.
    uint64_t movedLayers() const { return movedLayers_; }
    void layersMoved(uint64_t layers) { movedLayers_ |= layers; }
    // Which list of moved transforms is being filled (Transform::moved).
    uint64_t movedBatch() const { return movedBatch_; }

    // Used by GameObject and Component.
    void rememberName(GameObject& o);
    void forgetName(GameObject& o);
    void componentAttached(Component& c);
    void objectActivationChanged(GameObject& o, bool nowActive);
    void componentEnabledChanged(Component& c);
    // Recomputes which steps the component is due, after a change to what decides it.
    void refreshSteps(Component& c);
    // Ids count from 1 in every engine: game code that staggers its timers by id (and so the
    // whole run) must not depend on what engines the process ran before.
    uint64_t nextObjectId() { return nextObjectId_++; }
    bool building() const { return building_; }

private:
    // The components of one type asked for by findObjectsOfType, in creation order: built from
    // the registry at the first request, then extended as components are attached. Destroyed
    // members read as empty and are swept out once they are the majority.
    struct TypeMember {
        Ref<Component> component;
        void* asType;  // the component as the asked type (a cross cast may move the address)
    };
    struct TypeList {
        void* (*cast)(Component&);
        std::vector<TypeMember> members;
        // Arrivals also sweep once the list has doubled since the last sweep, so a type asked
        // for once does not keep every component of it that ever lived.
        size_t sweepAt = 64;
    };
    template <class T>
    const std::vector<TypeMember>& membersOfType() const {
        auto [it, added] = byType_.try_emplace(typeid(T));
        TypeList& list = it->second;
        if (added) {
            list.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
            for (Component* c : registry_)
                if (c)
                    if (void* t = list.cast(*c)) list.members.push_back({Ref<Component>(c), t});
        }
        sweep(list);
        return list.members;
    }
    static void sweep(TypeList& list);

    struct DelayedDestroy {
        double due;
        uint64_t order;
        Ref<GameObject> target;
        bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    struct PendingLoad {
        int index;
        std::shared_ptr<SceneLoadProgress> progress;
    };

    GameObject& newObject(std::string name, GameObject* parent, bool live);
    void awaken(GameObject& o);
    void activate(GameObject& o);
    void deactivate(GameObject& o);
    void createAndActivate(Component& c);
    void runStarts();
    void physicsSteps();
    // Runs `step` of every component due it, in creation order; see dueSteps_.
    void forEachComponent(void (ComponentSteps::*step)(), uint8_t stepBit);
    static uint8_t stepsDue(const Component& c);
    void processDestroys();
    void destroyNow(GameObject& o);
    void markDestroyPending(GameObject& o);
    void destroyComponentNow(Component& c);
    void applySceneLoad();
    void advanceAsyncLoads();
    void compact();
    void setScene(GameObject& o, Scene& s);
    bool queueLoad(int index, std::shared_ptr<SceneLoadProgress> progress);

    EngineOptions options_;
    Time time_;
    Random random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // Systems by a number each system type draws once per process (systemSlot), so that finding
    // one, as every physics query does, costs an index and not a hash of the type's name.
    std::vector<EngineSystem*> systemsBySlot_;
    static size_t nextSystemSlot();
    template <class T>
    static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }

    std::vector<std::unique_ptr<GameObject>> objects_;   // creation order; null slots until compaction
    // Objects by name, each list in creation order, so finding by name costs what shares the name.
    // A removed entry stays as an empty slot (its id keeps the list sorted) until half are empty.
    struct NameEntry {
        uint64_t id;
        GameObject* object;
    };
    struct NameList {
        std::vector<NameEntry> entries;
        size_t empty = 0;
    };
    // Looked up by string_view without building a string (find runs in per-frame code).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, NameList, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> registry_;                   // live components in creation order
    // Beside registry_, the ComponentSteps bits of the steps each component is due now: it is
    // activated, started, not destroy-pending (nor its object) and its class has the step. Kept
    // exact wherever one of these changes, so a pass reads this array and touches only the
    // components it calls, and a change made during a pass shows when the changed one's turn comes.
    std::vector<uint8_t> dueSteps_;
    mutable std::unordered_map<std::type_index, TypeList> byType_;
    // Held weakly: a scene load may destroy what waits here.
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Transform*> movedTransforms_, movedTaken_;
    bool movedTransformsRead_ = false;
    uint64_t movedBatch_ = 1;  // see Transform::movedBatch_
    uint64_t movedLayers_ = 0;
    std::vector<Ref<GameObject>> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    // Storage kept between calls for the working lists of awaken, destroyNow and processDestroys.
    std::vector<GameObject*> scratchObjects_;
    std::vector<Ref<GameObject>> scratchRefs_;
    std::vector<Ref<GameObject>> scratchDestroys_;
    std::vector<Ref<Component>> scratchComponentDestroys_;
    std::priority_queue<DelayedDestroy, std::vector<DelayedDestroy>, std::greater<DelayedDestroy>> delayedDestroys_;
    uint64_t destroyOrder_ = 0;
    size_t liveObjects_ = 0;
    bool needsCompaction_ = false;

    std::vector<std::pair<std::string, SceneBuilder>> buildList_;
    std::unique_ptr<Scene> active_, kept_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::vector<std::shared_ptr<SceneLoadProgress>> asyncLoads_;
    std::vector<std::pair<int, SceneLoaded>> sceneLoaded_;
    int nextCallbackId_ = 1;
    std::unique_ptr<PendingLoad> pendingLoad_;

    double physicsAccumulator_ = 0;
    std::chrono::steady_clock::time_point clockStart_, lastFrame_;
    bool building_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    uint64_t nextObjectId_ = 1;
    Engine* previous_ = nullptr;
};

}  // namespace minicade

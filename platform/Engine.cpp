#include "platform/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/Log.h"

namespace minicade {

namespace {
Engine* g_current = nullptr;

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

// A working list for one call that reuses the storage of the last finished call. The steps it
// serves run user code that may re-enter them; a nested call finds the kept list taken and
// starts an empty one, and whichever call finishes last leaves its storage behind.
template <class T>
class ScratchList {
public:
    explicit ScratchList(std::vector<T>& kept) : kept_(kept), list(std::move(kept)) { list.clear(); }
    ~ScratchList() {
        list.clear();
        kept_ = std::move(list);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

private:
    std::vector<T>& kept_;

public:
    std::vector<T> list;
};
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      random_(options.seed),
      routines_(time_),
      active_(std::make_unique<Scene>("Untitled", -1)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1)) {
    clockStart_ = lastFrame_ = std::chrono::steady_clock::now();
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    for (auto& o : objects_)
        if (o && !o->parent()) destroyNow(*o);
    objects_.clear();
    systems_.clear();
    systemsBySlot_.clear();
    if (g_current == this) g_current = previous_;
}

size_t Engine::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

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
    GameObject& o = newObject(t.name, parent, false);
    if (t.build) t.build(o);
    o.transform().position(position);
    o.transform().rotation(rotation);
    if (live) awaken(o);
    return o;
}

GameObject& Engine::instantiate(const Template& t, GameObject& parent) {
    GameObject& o = newObject(t.name, &parent, false);
    if (t.build) t.build(o);
    if (parent.live_) awaken(o);
    return o;
}

void Engine::transformMoved(Transform& t) {
    t.movedBatch_ = movedBatch_;
    t.movedSlot_ = movedTransforms_.size();
    movedTransforms_.push_back(&t);
}

const std::vector<Transform*>& Engine::takeMovedTransforms() {
    movedTransformsRead_ = true;
    ++movedBatch_;  // every listed transform's slot is stale from here on
    movedTaken_.clear();
    movedTaken_.swap(movedTransforms_);
    return movedTaken_;
}

void Engine::componentAttached(Component& c) {
    c.registryIndex_ = registry_.size();
    registry_.push_back(&c);
    dueSteps_.push_back(0);
    for (auto& [type, list] : byType_)
        if (void* t = list.cast(c)) {
            if (list.members.size() >= list.sweepAt) {
                std::erase_if(list.members, [](const TypeMember& m) { return !m.component; });
                list.sweepAt = std::max<size_t>(64, list.members.size() * 2);
            }
            list.members.push_back({Ref<Component>(c), t});
        }
    if (c.object_->activeInHierarchy()) createAndActivate(c);
}

void Engine::sweep(TypeList& list) {
    size_t dead = 0;
    for (const TypeMember& m : list.members) dead += !m.component;
    if (dead * 2 > list.members.size()) std::erase_if(list.members, [](const TypeMember& m) { return !m.component; });
}

void Engine::awaken(GameObject& root) {
    ScratchList<GameObject*> subtree(scratchObjects_);
    collectSubtree(root, subtree.list);
    ScratchList<Ref<GameObject>> refs(scratchRefs_);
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
    for (size_t i = 0; i < o.components_.size() && self && o.activeInHierarchy(); ++i)
        createAndActivate(*o.components_[i]);
}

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
    if (!c.started_ && c.enabled_) pendingStarts_.emplace_back(c);
}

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

void Engine::destroy(GameObject& o, float delay) {
    if (delay > 0) {
        delayedDestroys_.push({time_.time() + delay, destroyOrder_++, Ref<GameObject>(o)});
        return;
    }
    if (o.destroyPending_) return;
    markDestroyPending(o);
    pendingDestroys_.emplace_back(o);
}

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

void Engine::rememberName(GameObject& o) {
    auto& list = byName_[o.name_].entries;
    auto at = std::upper_bound(list.begin(), list.end(), o.instanceId(),
                               [](uint64_t id, const NameEntry& e) { return id < e.id; });
    list.insert(at, NameEntry{o.instanceId(), &o});
}

void Engine::forgetName(GameObject& o) {
    auto it = byName_.find(o.name_);
    if (it == byName_.end()) return;
    NameList& list = it->second;
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), o.instanceId(),
                               [](const NameEntry& e, uint64_t id) { return e.id < id; });
    if (at == list.entries.end() || at->id != o.instanceId() || !at->object) return;
    at->object = nullptr;
    if (++list.empty * 2 > list.entries.size()) {
        std::erase_if(list.entries, [](const NameEntry& e) { return !e.object; });
        list.empty = 0;
    }
    if (list.entries.empty()) byName_.erase(it);
}

GameObject* Engine::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (const NameEntry& e : it->second.entries)
        if (e.object && !e.object->destroyPending_ && e.object->activeInHierarchy()) return e.object;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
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

void Engine::processDestroys() {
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
    if (c.created_) c.onDestroy();
    GameObject& o = *c.object_;
    if (c.registryIndex_ < registry_.size()) {
        registry_[c.registryIndex_] = nullptr;
        dueSteps_[c.registryIndex_] = 0;
    }
    needsCompaction_ = true;
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
    o.componentsChanged();
}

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
                registry_[c->registryIndex_] = nullptr;
                dueSteps_[c->registryIndex_] = 0;
            }
        size_t idx = o->objectIndex_;
        if (o->transform_.movedBatch_ == movedBatch_) movedTransforms_[o->transform_.movedSlot_] = nullptr;
        forgetName(*o);
        o->markDestroyed();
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
        registry_[kept] = c;
        dueSteps_[kept] = dueSteps_[i];
        c->registryIndex_ = kept++;
    }
    registry_.resize(kept);
    dueSteps_.resize(kept);
    kept = static_cast<size_t>(std::find(objects_.begin(), objects_.end(), nullptr) - objects_.begin());
    for (size_t i = kept; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->objectIndex_ = kept;
        objects_[kept++] = std::move(objects_[i]);
    }
    objects_.resize(kept);
}

// ---------------------------------------------------------------- scenes

void Engine::addScene(std::string name, SceneBuilder builder) { buildList_.emplace_back(std::move(name), std::move(builder)); }

int Engine::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].first == name) return static_cast<int>(i);
    return -1;
}

bool Engine::queueLoad(int index, std::shared_ptr<SceneLoadProgress> progress) {
    if (index < 0 || index >= sceneCount()) {
        Log::error("scene {0} is not in the build list", index);
        return false;
    }
    pendingLoad_ = std::make_unique<PendingLoad>(PendingLoad{index, std::move(progress)});
    return true;
}

bool Engine::loadScene(int buildIndex) { return queueLoad(buildIndex, nullptr); }

bool Engine::loadScene(std::string_view name) {
    int index = sceneIndex(name);
    if (index < 0) {
        Log::error("scene '{0}' is not in the build list", name);
        return false;
    }
    return queueLoad(index, nullptr);
}

std::shared_ptr<SceneLoadProgress> Engine::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("scene {0} is not in the build list", buildIndex);
        return nullptr;
    }
    auto p = std::make_shared<SceneLoadProgress>();
    p->sceneName = buildList_[static_cast<size_t>(buildIndex)].first;
    asyncLoads_.push_back(p);
    return p;
}

std::shared_ptr<SceneLoadProgress> Engine::loadSceneAsync(std::string_view name) {
    int index = sceneIndex(name);
    if (index < 0) {
        Log::error("scene '{0}' is not in the build list", name);
        return nullptr;
    }
    return loadSceneAsync(index);
}

void Engine::advanceAsyncLoads() {
    // Building a scene is instant here; the wait for activation is what remains to model.
    for (auto& p : asyncLoads_) {
        if (p->done) continue;
        p->progress = std::max(p->progress, 0.9f);
        bool queued = pendingLoad_ && pendingLoad_->progress == p;
        if (p->allowSceneActivation && !queued && !pendingLoad_)
            queueLoad(sceneIndex(p->sceneName), p);
    }
    std::erase_if(asyncLoads_, [](auto& p) { return p->done; });
}

void Engine::setScene(GameObject& root, Scene& s) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) o->scene_ = &s;
}

void Engine::keepAcrossLoads(GameObject& o) { setScene(o.transform().root().gameObject(), *kept_); }

void Engine::moveToActiveScene(GameObject& o) {
    if (o.parent()) {
        Log::warning("only a root object can move to another scene: '{0}'", o.name());
        return;
    }
    setScene(o, *active_);
}

int Engine::onSceneLoaded(SceneLoaded callback) {
    int id = nextCallbackId_++;
    sceneLoaded_.emplace_back(id, std::move(callback));
    return id;
}

void Engine::removeSceneLoaded(int id) {
    std::erase_if(sceneLoaded_, [&](auto& p) { return p.first == id; });
}

void Engine::applySceneLoad() {
    auto load = std::move(pendingLoad_);
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && !o->parent() && &o->scene() == active_.get()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (r) destroyNow(*r);
    processDestroys();
    compact();

    auto& [name, builder] = buildList_[static_cast<size_t>(load->index)];
    active_ = std::make_unique<Scene>(name, load->index);
    size_t firstNew = objects_.size();
    building_ = true;
    try {
        if (builder) builder(*this);
    } catch (const std::exception& e) {
        Log::error("building scene '{0}' failed: {1}", name, e.what());
    }
    building_ = false;
    for (size_t i = firstNew; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->live_ && !o->parent()) awaken(*o);
    }
    if (load->progress) {
        load->progress->progress = 1;
        load->progress->done = true;
    }
    auto callbacks = sceneLoaded_;
    for (auto& [id, cb] : callbacks) cb(*active_);
}

// ---------------------------------------------------------------- frame

void Engine::runStarts() {
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->started_ || c->destroyPending_ || c->object_->destroyPending_ || !c->activated_) continue;
        c->started_ = true;
        refreshSteps(*c);
        c->onStart();
    }
    pendingStarts_.clear();
}

uint8_t Engine::stepsDue(const Component& c) {
    bool running = c.activated_ && c.started_ && !c.destroyPending_ && !c.object_->destroyPending_;
    return running ? static_cast<uint8_t>(ComponentSteps::allStepBits & ~c.missingSteps_) : 0;
}

void Engine::refreshSteps(Component& c) {
    if (c.registryIndex_ < dueSteps_.size() && registry_[c.registryIndex_] == &c)
        dueSteps_[c.registryIndex_] = stepsDue(c);
}

namespace {
// The byte of the lowest address among those set in a word read from memory.
size_t firstSetByte(uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return static_cast<size_t>(std::countr_zero(word)) / 8;
    else return static_cast<size_t>(std::countl_zero(word)) / 8;
}
}  // namespace

void Engine::forEachComponent(void (ComponentSteps::*step)(), uint8_t stepBit) {
    const uint64_t lanes = 0x0101010101010101ull * stepBit;
    // The array is read afresh after every call: the call may change what is due further on,
    // and components attached during the pass make it longer (and may move it).
    for (size_t i = 0; i < dueSteps_.size();) {
        if (i + 8 <= dueSteps_.size()) {
            uint64_t word;
            std::memcpy(&word, dueSteps_.data() + i, sizeof word);
            word &= lanes;
            if (word == 0) {
                i += 8;
                continue;
            }
            i += firstSetByte(word);
        } else if ((dueSteps_[i] & stepBit) == 0) {
            ++i;
            continue;
        }
        (registry_[i]->*step)();
        ++i;
    }
}

void Engine::physicsSteps() {
    const float dt = time_.fixedDeltaTime();
    physicsAccumulator_ += time_.deltaTime();
    int steps = 0;
    while (physicsAccumulator_ + 1e-9 >= dt) {
        if (steps == options_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        physicsAccumulator_ -= dt;
        ++steps;
        time_.fixedStepping(true);
        forEachComponent(&ComponentSteps::onPhysicsStep, ComponentSteps::physicsStepBit);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(dt);
        time_.fixedStepping(false);
    }
}

void Engine::step() {
    if (!inFrame_ && pendingLoad_) applySceneLoad();
    inFrame_ = true;
    auto now = std::chrono::steady_clock::now();
    float dt = options_.frameTime;
    double real = time_.unscaledTime() + dt;
    if (options_.realClock) {
        dt = std::chrono::duration<float>(now - lastFrame_).count();
        real = std::chrono::duration<double>(now - clockStart_).count();
    }
    lastFrame_ = now;
    time_.advance(dt, real);

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameStart();
    advanceAsyncLoads();
    runStarts();
    physicsSteps();
    runStarts();
    forEachComponent(&ComponentSteps::onFrame, ComponentSteps::frameStepBit);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beforeRoutines();
    routines_.resumeDue();
    forEachComponent(&ComponentSteps::onLateFrame, ComponentSteps::lateFrameStepBit);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    processDestroys();
    if (pendingLoad_) applySceneLoad();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->frameEnd();
    if (!movedTransformsRead_) takeMovedTransforms();  // nobody reads them: don't let them pile up
    movedTransformsRead_ = false;
    compact();
    inFrame_ = false;
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runFor(double seconds, int maxFrames) {
    const double end = time_.time() + seconds - 1e-9;
    for (int i = 0; i < maxFrames && time_.time() < end && !quitRequested_; ++i) step();
}

}  // namespace minicade

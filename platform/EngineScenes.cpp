// Scenes: the build list, loads now or in the background, and objects kept across loads.
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/detail/Subtree.h"

namespace minicade {

void Engine::addScene(std::string name, SceneBuilder builder) { buildList_.emplace_back(std::move(name), std::move(builder)); }

// A linear scan in the order of addScene calls, so if two entries share a name, the first is found
// and the later one can be reached only by its index.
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
    // There is one pending slot, and a new request replaces one not yet applied. A background load
    // pushed out this way is not lost: its handle stays in asyncLoads_ and is queued again once
    // the slot is free.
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
        // Progress stops at 0.9 until applySceneLoad has finished and sets it to 1 together with
        // done. The max keeps it from moving backwards.
        p->progress = std::max(p->progress, 0.9f);
        bool queued = pendingLoad_ && pendingLoad_->progress == p;
        // Waits while any load is pending, so a background load never displaces another request.
        // With two handles allowed to activate, the first takes the slot and the second waits for
        // a later call.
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

// Moves the whole tree from its topmost object, whichever member was passed, so that parent and
// children stay in one scene.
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
    // A load must be pending, as it is dereferenced below. Taking it out first empties the slot,
    // so the builder or a callback can queue the next load.
    auto load = std::move(pendingLoad_);
    // Held as Ref because destroying one root may take others with it; those are skipped. Kept
    // objects belong to another scene and are not collected.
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
    // The size is read again each round, so objects added by an awakening are visited too. After a
    // failed build, the objects made before the exception are still awakened and the load still
    // completes.
    for (size_t i = firstNew; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->live_ && !o->parent()) awaken(*o);
    }
    if (load->progress) {
        load->progress->progress = 1;
        load->progress->done = true;
    }
    // Iterates over a copy, so a callback may add or remove callbacks. Such a change takes effect
    // from the next load.
    auto callbacks = sceneLoaded_;
    for (auto& [id, cb] : callbacks) cb(*active_);
}

}  // namespace minicade

/*
 * Drives the frame loop and keeps a process-wide pointer to the current engine. step advances the
 * clock, runs component callbacks, systems and routines, and leaves destruction, queued scene
 * loads and compaction to the end. Component passes are guided by dueSteps_, one byte per registry
 * slot that refreshSteps keeps up to date, so a pass jumps over components with nothing to do. A
 * component is due no step until its onStart has begun, which is why runStarts comes before both
 * the physics and the frame passes.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/Log.h"

namespace minicade {

namespace {
Engine* g_current = nullptr;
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
    // The systems go after the objects because destroying an object reports its deactivated
    // components to them through componentDisabled.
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

// ---------------------------------------------------------------- frame

void Engine::runStarts() {
    // Indexed, with the size read again each time, because onStart may queue further components;
    // those start in this same pass. An entry that is inactive by now is dropped, and
    // createAndActivate queues it again on its next activation.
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
    // The slot is compared as well as the index, since a component that is not registered yet
    // carries SIZE_MAX.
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
    // Copies the step bit into all eight bytes, so one AND tests eight components: bit 2 gives
    // 0x0202020202020202. If i is 16 and the first due byte is at offset 3, i becomes 19, that
    // component is called and the scan resumes at 20. Emptied registry slots have a zero byte, so
    // their null pointer is not called.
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
        // With the default limit of 8 and ten steps of backlog, eight run and the other two are
        // discarded.
        if (steps == options_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
            break;
        }
        physicsAccumulator_ -= dt;
        ++steps;
        time_.fixedStepping(true);
        forEachComponent(&ComponentSteps::onPhysicsStep, ComponentSteps::physicsStepBit);
        // Systems are walked by index because a callback may create one through system<T>(), which
        // can reallocate systems_.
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
    // Compaction waits until the passes are over, as it shifts the registry slots that
    // forEachComponent walks by index.
    compact();
    inFrame_ = false;
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::runFor(double seconds, int maxFrames) {
    // The small slack keeps rounding in the summed frame times from costing one extra frame.
    const double end = time_.time() + seconds - 1e-9;
    for (int i = 0; i < maxFrames && time_.time() < end && !quitRequested_; ++i) step();
}

}  // namespace minicade

// Frame cost of the engine core: waiting routines and object churn.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

using namespace minicade;

namespace {

struct Sleeper : Component {
    // Waits whole numbers of frames so that a fixed share of all sleepers is due each frame.
    Routine sleepLoop(int frames) {
        for (;;) co_await wait(frames / 60.0);
    }
};

// 100,000 routines wait; each sleeps 100 frames with staggered starts, so 1,000 are due per frame.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    const int period = 100;
    Engine engine;
    auto& o = engine.createObject("sleepers");
    auto& s = o.addComponent<Sleeper>();
    for (int i = 0; i < total; ++i) {
        if (i % (total / period) == 0) engine.step();  // stagger the starts over `period` frames
        s.startRoutine(s.sleepLoop(period));
    }
    engine.runFrames(period);
    for (auto _ : state) engine.step();
    state.counters["routines"] = static_cast<double>(engine.routines().liveCount());
    state.counters["due_per_frame"] = total / period;
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(100'000)->Unit(benchmark::kMicrosecond);

struct Ticker : Component {
    int n = 0;
    void onFrame() override { ++n; }
};

// Creates 10,000 objects with a component, runs one frame, destroys them all, runs one frame.
void BM_CreateAndDestroyObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<GameObject*> made;
    made.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            auto& o = engine.createObject("o");
            o.addComponent<Ticker>();
            made.push_back(&o);
        }
        engine.step();
        for (auto* o : made) engine.destroy(*o);
        engine.step();
        made.clear();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Finding one named object among 20,000 (the player's per-tick lookups of "AudioManager" and the
// like): the cost follows the objects of that name, not all objects.
void BM_FindByName(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 20'000; ++i) engine.createObject(i % 2 ? "enemy" : "bullet");
    engine.createObject("AudioManager");
    for (auto _ : state) benchmark::DoNotOptimize(engine.find("AudioManager"));
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kNanosecond);

}  // namespace

// The arena under load, frame by frame: crowds of chasing enemies ("swarm"), shooters filling the
// screen with pooled projectiles ("bullet_rain"), both at once with the player's five weapons
// firing ("mixed"; "bullet_storm": 100,000 projectiles from 500 shooters; "storm_crowd": 5,000
// enemies and 50,000 projectiles), the real arena scene played by the bot for ten minutes of game time
// ("full_run") and for thirty ("soak").
//
// Every scenario steps a headless engine one frame per iteration and reports:
//   median_ms, p99_ms        frame time
//   ns_per_object            median frame time / objects in play
//   allocs_per_frame         heap allocations per frame after warm-up (global operator new)
//   peak_rss_mb              peak resident set while the scenario ran
//   objects                  enemies + projectiles in play at the end (the runs: all objects)
// The runs add x_real_time (game time against real time), game_s, the bot's kills, level and
// waves done, the resident set after the first minute, after ten (or at the end of a shorter run)
// and at the end, and the heap in use after ten minutes and at the end.
// `make bench` runs the synthetic scenarios; bench/run-arena runs all and writes the CSV.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "content/hub/BuildList.h"
#include "content/bot/ArenaRun.h"
#include "content/bot/RunSummary.h"
#include "core/Player.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyPools.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "support/BenchScene.h"
#include "support/FrameStats.h"

using namespace minicade;
using namespace minicade::bench;

namespace {

// ---------------------------------------------------------------- scenarios

// One second of frames: enough for the median; the 99th percentile is then the slowest frame or so.
constexpr int kMeasuredFrames = 60;

void BM_Swarm(benchmark::State& state) {
    resetPeakMemory();
    QuietLog log;
    BenchArena arena;
    auto templates = swarmTemplates();
    EnemyPools pools(arena.engine, templates);
    int count = static_cast<int>(state.range(0));
    // About one enemy per square unit, as a dense wave.
    auto crowd = spawnCrowd(arena.engine, pools, -1, count, 3, std::sqrt(9 + static_cast<float>(count) / 3.14159f));
    arena.engine.runFrames(60);  // past the behaviour ticks' start delay
    FrameStats stats;
    measureFrames(state, arena.engine, stats, [] {});
    stats.report(state, static_cast<double>(crowd.size()));
    state.counters["log_lines"] = static_cast<double>(log.lines());
    fillCounters(state);
}
BENCHMARK(BM_Swarm)->Name("swarm")->Arg(100)->Arg(500)->Arg(1'000)->Arg(2'000)->Arg(5'000)
    ->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_BulletRain(benchmark::State& state) {
    resetPeakMemory();
    QuietLog log;
    BenchArena arena;
    RainPlan plan = rainFor(static_cast<int>(state.range(0)));
    EnemyPools pools(arena.engine, {shooterTemplate(plan)});
    // Shooters fire only within 5 units of the player.
    auto crowd = spawnCrowd(arena.engine, pools, 0, plan.shooters, 1, 4.5f);
    for (GameObject* o : crowd) o->component<main::Enemy>()->enableChasing = false;
    settleRain(arena.engine, plan);
    FrameStats stats;
    measureFrames(state, arena.engine, stats, [] {});
    size_t flying = flyingProjectiles(arena.engine);
    stats.report(state, static_cast<double>(flying + crowd.size()));
    state.counters["projectiles"] = static_cast<double>(flying);
    state.counters["log_lines"] = static_cast<double>(log.lines());
    fillCounters(state);
}
BENCHMARK(BM_BulletRain)->Name("bullet_rain")->Arg(1'000)->Arg(5'000)->Arg(10'000)->Arg(20'000)
    ->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// A crowd of `enemies` with shooters keeping `projectiles` in flight around the player, whose
// five weapons fire.
void runStorm(benchmark::State& state, const StormPlan& plan) {
    resetPeakMemory();
    QuietLog log;
    BenchArena arena;
    Storm storm = buildStorm(arena, plan);
    FrameStats stats;
    measureFrames(state, arena.engine, stats, [] {});
    size_t flying = flyingProjectiles(arena.engine);
    stats.report(state, static_cast<double>(flying + storm.enemies()));
    state.counters["projectiles"] = static_cast<double>(flying);
    state.counters["log_lines"] = static_cast<double>(log.lines());
    fillCounters(state);
}

void BM_Mixed(benchmark::State& state) { runStorm(state, {.enemies = 2'000, .projectiles = 10'000}); }
BENCHMARK(BM_Mixed)->Name("mixed")->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// 100,000 enemy projectiles from 500 shooters around the player.
void BM_BulletStorm(benchmark::State& state) {
    runStorm(state, {.enemies = 500, .projectiles = 100'000, .shooters = 500});
}
BENCHMARK(BM_BulletStorm)->Name("bullet_storm")->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_StormCrowd(benchmark::State& state) { runStorm(state, {.enemies = 5'000, .projectiles = 50'000}); }
BENCHMARK(BM_StormCrowd)->Name("storm_crowd")->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

// The real arena as a player meets it: "Level" started as `minicade play arena --bot` starts it,
// the bot at the controls (walking, collecting, choosing skills), `minutes` of game time at 60
// frames a second. The player is made sturdy: a bot that died would end the run at the menu, whose
// frames cost nothing. Reports the speed against real time, what the bot did, and for the soak
// the resident set after the first minute against the peak.
constexpr uint64_t kRunSeed = 3;

void makeSturdy(Engine& engine) {
    constexpr int kSturdy = 1'000'000'000;
    for (Player* p : engine.findObjectsOfType<Player>())
        if (p->_maxHitPoint != kSturdy) {
            p->_maxHitPoint = kSturdy;
            p->hitPoint(kSturdy);
        }
}

void runArena(benchmark::State& state, double minutes) {
    resetPeakMemory();
    QuietLog log;
    BenchDataFolder data;
    Engine engine(EngineOptions{.realClock = false, .seed = kRunSeed});
    engine.system<Input>();
    content::prepareArenaStart(engine, content::addBuildList, true, kRunSeed);
    if (engine.sceneIndex("Level") < 0) {
        state.SkipWithError("no \"Level\" scene in the build list");
        return;
    }
    content::RunObserver observer(kRunSeed);
    const double seconds = minutes * 60;
    // Pauses (the skill choice) take frames without game time; the cap keeps a stuck run finite.
    const int64_t frameCap = static_cast<int64_t>(seconds * 60 * 2);
    FrameStats stats;
    stats.reserve(static_cast<size_t>(seconds * 60));
    // The crowd grows with the waves until the last one, at about 9:20: from then on the resident
    // set shows what else grows.
    double rssAfterMinute = 0, rssAfterTenMinutes = 0, heapAfterTenMinutes = 0;
    int64_t framesAfterMinute = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int64_t f = 0; f < frameCap && engine.time().time() < seconds && !observer.runEnded(); ++f) {
            const bool pastMinute = engine.time().time() >= 60;
            uint64_t before = allocationCount();
            auto t0 = std::chrono::steady_clock::now();
            engine.step();
            auto t1 = std::chrono::steady_clock::now();
            if (pastMinute) {
                stats.allocations += allocationCount() - before;
                ++framesAfterMinute;
            }
            // Memory is read once at each mark (reading it costs more than a frame).
            const double now = engine.time().time();
            if (!pastMinute && now >= 60) rssAfterMinute = residentMemoryMb();
            if (rssAfterTenMinutes == 0 && (now >= 600 || now >= seconds)) {
                rssAfterTenMinutes = residentMemoryMb();
                heapAfterTenMinutes = heapInUseMb();
            }
            stats.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            observer.observe(engine);
            makeSturdy(engine);
        }
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stats.report(state, static_cast<double>(engine.objectCount()));
    // Allocations were counted after the first minute of game time only.
    state.counters["allocs_per_frame"] = static_cast<double>(stats.allocations) / std::max<int64_t>(1, framesAfterMinute);
    state.counters["x_real_time"] = engine.time().time() / real;
    state.counters["rss_after_1min_mb"] = rssAfterMinute;
    state.counters["rss_after_10min_mb"] = rssAfterTenMinutes;
    state.counters["rss_end_mb"] = residentMemoryMb();
    state.counters["heap_after_10min_mb"] = heapAfterTenMinutes;
    state.counters["heap_end_mb"] = heapInUseMb();
    state.counters["game_s"] = engine.time().time();
    state.counters["log_lines"] = static_cast<double>(log.lines());
    const content::RunFigures& run = observer.figures();
    state.counters["kills"] = run.kills;
    state.counters["level"] = run.level;
    state.counters["waves_done"] = run.wavesDone;
    fillCounters(state);
}

// MINICADE_BENCH_MINUTES shortens (or lengthens) both runs, for profiling.
double minutesOr(double standard) {
    const char* v = std::getenv("MINICADE_BENCH_MINUTES");
    double m = v ? std::strtod(v, nullptr) : 0;
    return m > 0 ? m : standard;
}

void BM_FullRun(benchmark::State& state) { runArena(state, minutesOr(10)); }
void BM_Soak(benchmark::State& state) { runArena(state, minutesOr(30)); }

// Ten and thirty minutes of the real arena take minutes of real time now, so `make bench` runs
// them only when asked (MINICADE_BENCH_LONG=1, as bench/run-arena does).
[[maybe_unused]] const bool g_longRunsRegistered = [] {
    if (std::getenv("MINICADE_BENCH_LONG")) {
        benchmark::RegisterBenchmark("full_run", BM_FullRun)->Iterations(1)->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("soak", BM_Soak)->Iterations(1)->Unit(benchmark::kSecond);
    }
    return true;
}();

}  // namespace

// The draw cost: the "mixed" scene (2,000 enemies, about 11,000 projectiles, the player's five
// weapons), its projectiles drawn with sprites, drawn offscreen at 1280 x 720 through the window's
// own drawing code (the software renderer), each frame after an engine step that is not timed.
//
// Reports per frame:
//   median_ms, p99_ms        draw time
//   caller_cpu_ms            median processor time of the thread calling draw(): the serial part
//                            and its share of the shared-out jobs, without the time a busy
//                            machine keeps it waiting
//   sprites_submitted        world sprites handed to the renderer (after culling)
//   sprites_on_screen        sprite renderers whose sprite overlaps what the camera sees
//   state_changes            runs of world pictures of one texture (one texture setting each)
//   sprite_renderers         every drawable sprite renderer in the scene
//   pictures_hidden          world pictures found wholly under opaque ones, so never painted
//   world_ms, lights_ms, world_texts_ms, post_ms, ui_ms   each pass's median time
//   allocs_per_frame         heap allocations of a draw
//   texts_rendered           texts rendered anew (not found in the text cache), per frame
//   cached_texts             texts the text cache holds after the last frame
//   first_draw_ms, first_draw_allocs   the draw before the measured ones (of the scene as built):
//                            uploads, first look-ups and lists growing to the scene's size
// With MINICADE_BENCH_PICTURE=DIR the last frame of each run is written to DIR/<run>.png, for a
// look at what was measured.
// "draw/mixed" looks through the arena's own view (an orthographic size of 5.5 around the player),
// "draw/mixed_wide" through the scene's wide camera (30), which sees the whole storm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Window.h"
#include "support/AllocationCount.h"
#include "support/BenchScene.h"
#include "support/FrameStats.h"

using namespace minicade;
using namespace minicade::bench;

namespace {

constexpr int kDrawnFrames = 60;
constexpr float kArenaViewSize = 5.5f;
constexpr float kWideViewSize = 30;  // the bench arena's camera

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct SpriteCensus {
    int onScreen = 0, drawable = 0;
};

// Counted apart from the renderer, from what the camera sees: its upright view rectangle.
SpriteCensus countSprites(Engine& engine, const Camera& camera) {
    Vec2 eye = camera.transform().position().xy(), half = camera.halfExtents();
    Rect view{eye.x - half.x, eye.y - half.y, 2 * half.x, 2 * half.y};
    SpriteCensus census;
    for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>()) {
        if (!s->sprite() || s->color().a <= 0) continue;
        ++census.drawable;
        if (overlaps(s->bounds(), view)) ++census.onScreen;
    }
    return census;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Each pass's times, frame by frame.
struct PassTimes {
    FrameStats world, lights, worldTexts, post, ui;
    PassTimes() {
        for (FrameStats* s : {&world, &lights, &worldTexts, &post, &ui}) s->reserve(kDrawnFrames);
    }
    void add(const window::OffscreenDrawing::Counts& c) {
        world.ms.push_back(c.worldMs);
        lights.ms.push_back(c.lightsMs);
        worldTexts.ms.push_back(c.worldTextsMs);
        post.ms.push_back(c.postProcessMs);
        ui.ms.push_back(c.uiMs);
    }
    void report(benchmark::State& state) {
        state.counters["world_ms"] = world.percentile(0.5);
        state.counters["lights_ms"] = lights.percentile(0.5);
        state.counters["world_texts_ms"] = worldTexts.percentile(0.5);
        state.counters["post_ms"] = post.percentile(0.5);
        state.counters["ui_ms"] = ui.percentile(0.5);
    }
};

// The simulation keeps the scene's camera (its off-screen checks see the whole storm); the view
// size is set for the draw alone.
[[gnu::noinline]] void measureDraws(benchmark::State& state, Engine& engine, window::OffscreenDrawing& drawing,
                                     Camera& camera, float viewSize, FrameStats& stats, PassTimes& passes) {
    window::OffscreenDrawing::Counts counts;
    SpriteCensus census;
    double textsRendered = 0;
    FrameStats callerCpu;
    callerCpu.reserve(kDrawnFrames);
    const float simulated = camera.orthographicSize();
    // The first draw uploads the textures and grows the renderer's lists; the measured draws are
    // the steady state after it. It draws the scene as built, so the frames that follow are the
    // same as without it.
    {
        camera.orthographicSize(viewSize);
        uint64_t allocationsBefore = allocationCount();
        auto start = std::chrono::steady_clock::now();
        drawing.draw(engine);
        auto end = std::chrono::steady_clock::now();
        state.counters["first_draw_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
        state.counters["first_draw_allocs"] = static_cast<double>(allocationCount() - allocationsBefore);
        camera.orthographicSize(simulated);
    }
    beginAllocationTrace();
    for (auto _ : state) {
        state.PauseTiming();
        suspendAllocationTrace();
        engine.step();
        camera.orthographicSize(viewSize);
        census = countSprites(engine, camera);
        resumeAllocationTrace();
        state.ResumeTiming();
        uint64_t allocationsBefore = allocationCount();
        const double cpuStart = threadCpuMs();
        auto start = std::chrono::steady_clock::now();
        counts = drawing.draw(engine);
        auto end = std::chrono::steady_clock::now();
        callerCpu.ms.push_back(threadCpuMs() - cpuStart);
        stats.allocations += allocationCount() - allocationsBefore;
        state.PauseTiming();
        camera.orthographicSize(simulated);
        state.ResumeTiming();
        stats.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        passes.add(counts);
        textsRendered += counts.textsRendered;
    }
    endAllocationTrace();
    state.counters["sprites_submitted"] = counts.sprites;
    state.counters["sprites_on_screen"] = census.onScreen;
    state.counters["sprite_renderers"] = census.drawable;
    state.counters["state_changes"] = counts.stateChanges;
    state.counters["pictures_hidden"] = counts.hidden;
    state.counters["caller_cpu_ms"] = callerCpu.percentile(0.5);
    state.counters["texts_rendered"] = textsRendered / static_cast<double>(stats.ms.size());
    state.counters["cached_texts"] = counts.cachedTexts;
    state.counters["allocs_per_frame"] = static_cast<double>(stats.allocations) / static_cast<double>(stats.ms.size());
}

void savePicture(const window::OffscreenDrawing& drawing, const std::string& run) {
    const char* dir = std::getenv("MINICADE_BENCH_PICTURE");
    if (!dir || !*dir) return;
    if (auto picture = drawing.picture()) window::savePng(*picture, std::filesystem::path(dir) / (run + ".png"));
}

void BM_DrawMixed(benchmark::State& state, float viewSize) {
    QuietLog log;
    BenchArena arena;
    Storm storm = buildStorm(arena, {.enemies = 2'000, .projectiles = 10'000, .sprites = true});
    window::OffscreenDrawing drawing({1280, 720});
    if (!drawing.ok()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Camera* camera = Camera::main(arena.engine);
    FrameStats stats;
    stats.reserve(kDrawnFrames);
    PassTimes passes;
    measureDraws(state, arena.engine, drawing, *camera, viewSize, stats, passes);
    passes.report(state);
    savePicture(drawing, viewSize == kArenaViewSize ? "draw-mixed" : "draw-mixed-wide");
    state.counters["median_ms"] = stats.percentile(0.5);
    state.counters["p99_ms"] = stats.percentile(0.99);
    state.counters["projectiles"] = static_cast<double>(flyingProjectiles(arena.engine));
}
BENCHMARK_CAPTURE(BM_DrawMixed, arena_view, kArenaViewSize)->Name("draw/mixed")->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawMixed, wide, kWideViewSize)->Name("draw/mixed_wide")->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

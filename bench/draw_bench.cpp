// The draw cost: the "mixed" scene (2,000 enemies, about 11,000 projectiles, the player's five
// weapons), its projectiles drawn with sprites, drawn offscreen at 1280 x 720 through the window's
// own drawing code (the software renderer), each frame after an engine step that is not timed.
//
// Reports per frame:
//   median_ms, p99_ms        draw time
//   sprites_submitted        world sprites handed to the renderer (after culling)
//   sprites_on_screen        sprite renderers whose sprite overlaps what the camera sees
//   state_changes            texture colour settings before copies (runs of one texture share one)
//   sprite_renderers         every drawable sprite renderer in the scene
// "draw/mixed" looks through the arena's own view (an orthographic size of 5.5 around the player),
// "draw/mixed_wide" through the scene's wide camera (30), which sees the whole storm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/Window.h"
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

// The simulation keeps the scene's camera (its off-screen checks see the whole storm); the view
// size is set for the draw alone.
[[gnu::noinline]] void measureDraws(benchmark::State& state, Engine& engine, window::OffscreenDrawing& drawing,
                                     Camera& camera, float viewSize, FrameStats& stats) {
    window::OffscreenDrawing::Counts counts;
    SpriteCensus census;
    const float simulated = camera.orthographicSize();
    for (auto _ : state) {
        state.PauseTiming();
        engine.step();
        camera.orthographicSize(viewSize);
        census = countSprites(engine, camera);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        counts = drawing.draw(engine);
        auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        camera.orthographicSize(simulated);
        state.ResumeTiming();
        stats.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    state.counters["sprites_submitted"] = counts.sprites;
    state.counters["sprites_on_screen"] = census.onScreen;
    state.counters["sprite_renderers"] = census.drawable;
    state.counters["state_changes"] = counts.stateChanges;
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
    measureDraws(state, arena.engine, drawing, *camera, viewSize, stats);
    state.counters["median_ms"] = stats.percentile(0.5);
    state.counters["p99_ms"] = stats.percentile(0.99);
    state.counters["projectiles"] = static_cast<double>(flyingProjectiles(arena.engine));
}
BENCHMARK_CAPTURE(BM_DrawMixed, arena_view, kArenaViewSize)->Name("draw/mixed")->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DrawMixed, wide, kWideViewSize)->Name("draw/mixed_wide")->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The physics world under load: 10,000 colliders, most of them still, some moved by their
// transforms every frame, some bodies and triggers, as in a crowded arena.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"

using namespace minicade;

namespace {

constexpr int kColliders = 10'000;
constexpr float kArena = 200;

// Still boxes (a tenth of them triggers, like pickups), circles moved by their transforms every
// frame and bodies with velocities: `moving` of the 10,000, four fifths of them walkers.
struct CrowdedArena {
    Engine engine;
    PhysicsWorld& physics = engine.system<PhysicsWorld>();
    std::vector<Transform*> walkers;
    std::mt19937 random{7};

    explicit CrowdedArena(int moving) {
        const int walkerCount = moving * 4 / 5, bodyCount = moving - walkerCount;
        const int stillCount = kColliders - moving;
        std::uniform_real_distribution<float> at(0, kArena);
        for (int i = 0; i < stillCount; ++i) {
            GameObject& o = engine.createObject("still");
            o.layer(i % 10 == 0 ? layers::Pickup : layers::Blocking);
            o.transform().position({at(random), at(random), 0});
            o.addComponent<BoxCollider>(Vec2{1, 1}).isTrigger(i % 10 == 0);
        }
        for (int i = 0; i < walkerCount; ++i) {
            GameObject& o = engine.createObject("walker");
            o.layer(layers::Enemy);
            o.transform().position({at(random), at(random), 0});
            o.addComponent<CircleCollider>(0.3f);
            walkers.push_back(&o.transform());
        }
        std::uniform_real_distribution<float> speed(-2, 2);
        for (int i = 0; i < bodyCount; ++i) {
            GameObject& o = engine.createObject("body");
            o.layer(layers::Enemy);
            o.transform().position({at(random), at(random), 0});
            o.addComponent<CircleCollider>(0.3f);
            o.addComponent<PhysicsBody>().velocity({speed(random), speed(random)});
        }
        // A second of play, so that only what keeps moving counts as moving.
        for (int i = 0; i < 60; ++i) {
            walk();
            physics.physicsStep(0.02f);
        }
    }

    // What happens between frames of queries: the frame ends and every walker takes a step.
    void walk() {
        physics.frameEnd();
        std::uniform_real_distribution<float> step(-0.05f, 0.05f);
        for (Transform* t : walkers) t->translate({step(random), step(random), 0});
    }
    Vec2 somewhere() {
        std::uniform_real_distribution<float> at(0, kArena);
        return {at(random), at(random)};
    }
};

// A frame's worth of queries between the walkers' steps.
constexpr int kQueriesPerFrame = 200;

void BM_OverlapCollider(benchmark::State& state) {
    CrowdedArena arena(static_cast<int>(state.range(0)));
    GameObject& probe = arena.engine.createObject("probe");
    auto& box = probe.addComponent<BoxCollider>(Vec2{1.5f, 1.5f});
    std::array<Collider*, 10> hits{};
    ContactFilter filter = ContactFilter::layers(layerMask("Enemy", "Blocking"));
    int n = 0, found = 0;
    for (auto _ : state) {
        if (++n % kQueriesPerFrame == 0) {
            state.PauseTiming();
            arena.walk();
            state.ResumeTiming();
        }
        probe.transform().position(Vec3(arena.somewhere()));
        found += arena.physics.overlapCollider(box, filter, hits);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations());
    state.counters["colliders"] = arena.physics.colliderCount();
}
// The argument is the number of moving colliders: every query first checks those.
BENCHMARK(BM_OverlapCollider)->Arg(0)->Arg(500)->Arg(2'000);

void BM_BoxCast(benchmark::State& state) {
    CrowdedArena arena(static_cast<int>(state.range(0)));
    uint32_t blocking = layerMask("Blocking");
    std::uniform_real_distribution<float> angle(0, 360);
    int n = 0, hits = 0;
    for (auto _ : state) {
        if (++n % kQueriesPerFrame == 0) {
            state.PauseTiming();
            arena.walk();
            state.ResumeTiming();
        }
        Vec2 from = arena.somewhere();
        Vec2 direction = directionFromDegrees(angle(arena.random));
        hits += arena.physics.boxCast(from, {0.5f, 0.5f}, 0, direction, 1.f, blocking).has_value();
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoxCast)->Arg(0)->Arg(500)->Arg(2'000);

// One physics step: all transforms checked, bodies moved, triggers brought up to date.
void BM_PhysicsStep(benchmark::State& state) {
    CrowdedArena arena(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        arena.walk();
        state.ResumeTiming();
        arena.physics.physicsStep(0.02f);
    }
    state.counters["colliders"] = arena.physics.colliderCount();
    state.counters["triggerContacts"] = arena.physics.triggerContactCount();
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(500)->Arg(2'000)->Unit(benchmark::kMicrosecond);

}  // namespace

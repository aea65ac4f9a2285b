// The arena under load, frame by frame: crowds of chasing enemies ("swarm"), shooters filling the
// screen with pooled projectiles ("bullet_rain"), both at once with the player's five weapons
// firing ("mixed"), the real arena scene played by the bot for ten minutes of game time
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
#include <cstdint>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/arena/ArenaEnemies.h"
#include "content/bot/ArenaRun.h"
#include "content/bot/RunSummary.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/SaveManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHitBox.h"
#include "enemies/EnemyPools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Settings.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"
#include "weapons/RotatingBullet.h"
#include "weapons/RotatingBulletWeapon.h"

// ---------------------------------------------------------------- counting allocations

namespace {
std::atomic<uint64_t> g_allocations{0};

// MINICADE_BENCH_TRACE_ALLOCS: where the measured frames allocate, as offsets into the program
// (for addr2line -f -C -e bench_arena_bench), counted by call chain and printed after each run.
struct AllocTrace {
    static constexpr int kDepth = 6, kSkip = 1, kSlots = 4096;
    struct Slot {
        void* chain[kDepth];
        uint64_t count;
    };
    bool on = false, inside = false;
    Slot slots[kSlots];
    void note() {
        if (!on || inside) return;
        inside = true;
        void* frames[kDepth + kSkip];
        int n = backtrace(frames, kDepth + kSkip);
        std::size_t h = 0;
        for (int i = kSkip; i < n; ++i) h = h * 31 + reinterpret_cast<std::uintptr_t>(frames[i]);
        for (int probe = 0; probe < kSlots; ++probe) {
            Slot& s = slots[(h + static_cast<std::size_t>(probe)) % kSlots];
            if (s.count == 0) {
                for (int i = 0; i < kDepth; ++i) s.chain[i] = i + kSkip < n ? frames[i + kSkip] : nullptr;
            } else if (!std::equal(s.chain, s.chain + kDepth, frames + kSkip)) {
                continue;
            }
            ++s.count;
            break;
        }
        inside = false;
    }
    void print() {
        inside = true;
        std::vector<Slot*> used;
        for (Slot& s : slots)
            if (s.count) used.push_back(&s);
        std::sort(used.begin(), used.end(), [](Slot* a, Slot* b) { return a->count > b->count; });
        for (size_t i = 0; i < used.size() && i < 12; ++i) {
            std::fprintf(stderr, "allocs %8llu:", static_cast<unsigned long long>(used[i]->count));
            for (void* f : used[i]->chain) {
                Dl_info info{};
                if (f && dladdr(f, &info) && info.dli_fbase)
                    std::fprintf(stderr, " %s+%#lx", std::strrchr(info.dli_fname, '/') ? std::strrchr(info.dli_fname, '/') + 1 : info.dli_fname,
                                 static_cast<unsigned long>(static_cast<char*>(f) - static_cast<char*>(info.dli_fbase)));
            }
            std::fprintf(stderr, "\n");
        }
        for (Slot& s : slots) s.count = 0;
        inside = false;
    }
};
AllocTrace g_trace;

void* countedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_trace.note();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* countedAlignedAlloc(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return countedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedAlignedAlloc(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using namespace minicade;

namespace {

// ---------------------------------------------------------------- memory

// Resident set figures of this process from /proc, in MB; `peak` is the high-water mark since the
// last resetPeakMemory().
double procStatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::char_traits<char>::length(field), nullptr) / 1024.0;
    return 0;
}
double peakMemoryMb() { return procStatusMb("VmHWM:"); }
double residentMemoryMb() { return procStatusMb("VmRSS:"); }
// What the program holds on the heap now: unlike the resident set, it falls when memory is freed,
// so it tells growth from memory the allocator keeps for reuse.
double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }
// Writing 5 to clear_refs resets the high-water mark, so each scenario reports its own peak.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// ---------------------------------------------------------------- the log

// Log lines are formatted as in a real run (that cost is part of a frame) but go nowhere; the
// count is reported.
// With MINICADE_BENCH_SHOW_LOG set, the first lines are shown.
class QuietLog {
public:
    QuietLog()
        : previous_(Log::setSink([this](LogLevel, const std::string& line) {
              if (++lines_ <= 5 && std::getenv("MINICADE_BENCH_SHOW_LOG")) std::fprintf(stderr, "log: %s\n", line.c_str());
          })) {}
    ~QuietLog() { Log::setSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    uint64_t lines() const { return lines_; }

private:
    uint64_t lines_ = 0;
    Log::Sink previous_;
};

// ---------------------------------------------------------------- frame statistics

struct FrameStats {
    std::vector<double> ms;
    uint64_t allocations = 0;

    void reserve(size_t frames) { ms.reserve(frames); }
    double percentile(double p) {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
        return sorted[i];
    }
    void report(benchmark::State& state, double objects) {
        double median = percentile(0.5);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["objects"] = objects;
        state.counters["ns_per_object"] = objects > 0 ? median * 1e6 / objects : 0;
        state.counters["allocs_per_frame"] = ms.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(ms.size());
        state.counters["peak_rss_mb"] = peakMemoryMb();
    }
};

// Every scenario reports the same counters (zero where one does not apply), so that the CSV
// output has one set of columns.
void fillCounters(benchmark::State& state) {
    for (const char* name : {"median_ms", "p99_ms", "objects", "ns_per_object", "allocs_per_frame", "peak_rss_mb",
                             "projectiles", "log_lines", "x_real_time", "rss_after_1min_mb", "rss_after_10min_mb", "rss_end_mb",
                             "heap_after_10min_mb", "heap_end_mb", "game_s",
                             "kills", "level", "waves_done"})
        state.counters.try_emplace(name, 0);
}

// Steps the engine once per benchmark iteration, timing each frame and counting its allocations.
// Kept out of line, so that a profiler can collect the measured frames alone.
template <class PerFrame>
[[gnu::noinline]] void measureFrames(benchmark::State& state, Engine& engine, FrameStats& stats, PerFrame perFrame) {
    stats.reserve(static_cast<size_t>(state.max_iterations));
    g_trace.on = std::getenv("MINICADE_BENCH_TRACE_ALLOCS") != nullptr;
    for (auto _ : state) {
        uint64_t allocationsBefore = g_allocations.load(std::memory_order_relaxed);
        auto start = std::chrono::steady_clock::now();
        engine.step();
        auto end = std::chrono::steady_clock::now();
        stats.allocations += g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
        stats.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        perFrame();
    }
    if (g_trace.on) g_trace.print();
    g_trace.on = false;
}

// ---------------------------------------------------------------- a headless arena

// A temporary data folder for the run's profile, and settings that send reports to a closed port.
class BenchDataFolder {
public:
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "minicade-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        setenv("MINICADE_DATA_DIR", folder_.c_str(), 1);
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
    }
    ~BenchDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        Settings::reset();
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

private:
    std::string folder_;
};

// The game manager, the UI and save managers, floating texts, a camera over the arena and a player
// who cannot die, over a temporary data folder. Reports go to a closed port.
class BenchArena {
public:
    BenchArena() { buildManagers(); }
    BenchArena(const BenchArena&) = delete;
    BenchArena& operator=(const BenchArena&) = delete;

    BenchDataFolder data;
    Engine engine;
    Player* player = nullptr;
    GameManager* game = nullptr;

private:
    void buildManagers() {
        auto& ui = engine.createObject("UIManager").addComponent<UIManager>();
        auto& texts = engine.createObject("texts").addComponent<FloatingTextManager>();
        ui.floatingTextManager = texts;
        auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
        GameObject& camera = engine.createObject("Main Camera");
        camera.tag("MainCamera");
        camera.addComponent<Camera>().orthographicSize(30);
        GameObject& p = engine.createObject("Player");
        p.tag("Fighter");
        p.layer(layers::Player);
        p.addComponent<BoxCollider>(Vec2{0.4f, 0.4f});
        player = &p.addComponent<Player>();
        player->_maxHitPoint = 1'000'000'000;
        player->enableHpRegen = false;
        Template manager{"GameManager", [this, &ui, &saves](GameObject& o) {
                             auto& g = o.addComponent<GameManager>();
                             g.xpTable = {1'000'000'000};
                             g.player = player;
                             g.UIManager = ui;
                             g.SaveManager = saves;
                             g.networkingEnabled = false;
                             g.heartbeatEnabled = false;
                         }};
        game = engine.instantiate(manager).component<GameManager>();
    }
};

// ---------------------------------------------------------------- templates

// A chaser as the enemy tests build it: a solid box, the enemy, and a hit box child that hurts the
// player. `hitPoints` high enough keeps a crowd's size fixed under fire.
Template chaserTemplate(int hitPoints, bool quietHitBox = false) {
    return {"Enemy", [hitPoints, quietHitBox](GameObject& o) {
                o.tag("Fighter");
                o.layer(layers::Enemy);
                o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
                auto& e = o.addComponent<main::Enemy>();
                e.triggerLength = 1000;
                e.chaseLength = 1000;
                e.minChaseDistance = 0.3f;
                e._maxHitPoint = hitPoints;
                e.enableHpRegen = false;
                GameObject& box = o.engine().createObject("HitBox", &o);
                box.layer(layers::Enemy);
                auto& boxCollider = box.addComponent<BoxCollider>(Vec2{0.6f, 0.6f});
                boxCollider.isTrigger(true);
                // The hit box finds the player by its overlap check; silent, it keeps no pairs.
                if (quietHitBox) boxCollider.reportsContacts(false);
                auto& hit = box.addComponent<EnemyHitBox>();
                hit.filter = ContactFilter::layers(layerMask("Player"));
                e.enemyHitBox = hit;
            }};
}

// The real arena templates once the content has them; the chaser until then. MINICADE_BENCH_CHASER
// picks the chaser anyway (for figures comparable with runs before the templates existed), and
// MINICADE_BENCH_QUIET_HITBOXES makes its hit box take no part in trigger contacts.
std::vector<Template> swarmTemplates() {
    const auto& real = content::arenaEnemyTemplates();
    if (!real.empty() && !std::getenv("MINICADE_BENCH_CHASER")) return real;
    return {chaserTemplate(1'000'000, std::getenv("MINICADE_BENCH_QUIET_HITBOXES") != nullptr)};
}

Template projectileTemplate(const char* name, int layer) {
    return {name, [layer](GameObject& o) {
                o.tag("Bullet");
                o.layer(layer);
                o.addComponent<CircleCollider>(0.1f).isTrigger(true);
                auto& fs = o.addComponent<FlamingSword>();
                fs.filter = ContactFilter::layers(layer == layers::Bullet ? layerMask("Player") : layerMask("Enemy"));
            }};
}

// The arena's own chaser (as the waves bring it), with hit points high enough that the crowd's
// size stays fixed under fire; the test-style chaser where the content has no templates.
Template sturdyArenaChaser() {
    const auto& real = content::arenaEnemyTemplates();
    if (real.empty() || std::getenv("MINICADE_BENCH_CHASER")) return chaserTemplate(1'000'000);
    Template chaser = real[0];
    return {chaser.name, [chaser](GameObject& o) {
                chaser.build(o);
                o.component<main::Enemy>()->_maxHitPoint = 1'000'000;
            }};
}

// A shooter: the chaser with a ranged weapon that fires `perShot` projectiles in a ring every
// `cooldown` seconds; they fly `seconds` before they go back to the enemy bullet pool. Shooters
// start firing at times spread over one cooldown, as enemies brought by waves do: all firing in
// the same frame, every projectile would step in the same frames, and the median frame would be
// one in which none does.
constexpr float kShotSpeed = 1.5f;
Template shooterTemplate(int perShot, float cooldown, float seconds) {
    Template chaser = sturdyArenaChaser();
    auto built = std::make_shared<int>(0);
    return {"Enemy shooter", [chaser, perShot, cooldown, seconds, built](GameObject& o) {
                chaser.build(o);
                // Golden-ratio steps: any number of shooters spreads evenly over the cooldown.
                float phase = std::fmod(static_cast<float>((*built)++) * 0.618034f, 1.f);
                GameObject& gun = o.engine().createObject("gun", &o);
                gun.layer(layers::Weapon);
                auto& w = gun.addComponent<RangedWeapon>();
                w.name = "enemy_gun";
                w.owner = Ref<GameObject>(o);
                w.autoAttack = true;
                w.autoTarget = false;
                w.enableCollisionChecking = false;
                w.m_swingCoolDown = cooldown;
                w.startAttackDelay = phase * cooldown;
                w._bulletSpeed = kShotSpeed;
                w._shootDistance = kShotSpeed * seconds;
                w.fullModeText = "bc=" + std::to_string(perShot) + ",sba=" + std::to_string(360.f / static_cast<float>(perShot));
                w.bullet = projectileTemplate("enemy bullet", layers::Bullet);
            }};
}

// The player's five weapons: four that fire projectiles and the orbiting ring.
void armPlayer(BenchArena& arena) {
    struct Gun {
        const char* name;
        float cooldown;
        int count;
    };
    const Gun guns[] = {{"amulet", 0.5f, 3}, {"throwing_gossip", 0.7f, 2}, {"icepick_gun", 0.4f, 1}, {"sword", 0.8f, 1}};
    Player& player = *arena.player;
    for (const Gun& g : guns) {
        GameObject& o = arena.engine.createObject(std::string(g.name) + " weapon", &player.gameObject());
        o.layer(layers::Weapon);
        auto& w = o.addComponent<RangedWeapon>();
        w.name = g.name;
        w.owner = Ref<GameObject>(player.gameObject());
        w.autoAttack = true;
        w.autoTarget = false;
        w.enableCollisionChecking = false;
        w.m_swingCoolDown = g.cooldown;
        w.m_instantBulletCount = g.count;
        w.bullet = projectileTemplate(g.name, layers::Default);
    }
    GameObject& ring = arena.engine.createObject("rotating_gossip weapon", &player.gameObject());
    ring.layer(layers::Weapon);
    auto& r = ring.addComponent<RotatingBulletWeapon>();
    r.name = "rotating_gossip";
    r.owner = Ref<GameObject>(player.gameObject());
    r.autoTarget = false;
    r.enableCollisionChecking = false;
    r.m_instantBulletCount = 4;
    r.bullet = {"orb", [](GameObject& b) {
                    b.layer(layers::Default);
                    b.addComponent<CircleCollider>(0.2f).isTrigger(true);
                    auto& orb = b.addComponent<RotatingBullet>();
                    orb.lifeTime = 1e9f;
                    orb.filter = ContactFilter::layers(layerMask("Enemy"));
                }};
}

// Places `count` enemies of template `kind` from the pools evenly over the ring between the two
// radii around the player; with kind -1, template i % n for the i-th.
std::vector<GameObject*> spawnCrowd(Engine& engine, EnemyPools& pools, int kind, int count, float innerRadius,
                                    float outerRadius) {
    std::vector<GameObject*> crowd;
    crowd.reserve(static_cast<size_t>(count));
    int templates = static_cast<int>(pools.templateCount());
    for (int i = 0; i < count; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even disc
        float share = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        float radius = innerRadius + (outerRadius - innerRadius) * share;
        Vec3 at{radius * std::cos(angle), radius * std::sin(angle), 0};
        bool reused = false;
        if (GameObject* o = pools.take(kind < 0 ? i % templates : kind, at, reused)) crowd.push_back(o);
    }
    engine.step();
    return crowd;
}

size_t flyingProjectiles(const Engine& engine) { return engine.findObjectsOfType<FlamingSword>().size(); }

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

// Enough shooters that `M` projectiles fly in steady state: each keeps perShot × seconds / cooldown.
struct RainPlan {
    int shooters, perShot;
    float cooldown, seconds;
};
RainPlan rainFor(int projectiles) {
    RainPlan plan{0, 20, 0.5f, 4};
    int perShooter = static_cast<int>(static_cast<float>(plan.perShot) * plan.seconds / plan.cooldown);
    plan.shooters = std::max(1, projectiles / perShooter);
    return plan;
}

// Runs until the flight count has settled: the first shots (spread over a cooldown after one)
// and two projectile lives, so that the pools have met the most the shooters' phases put in
// flight at once.
void settleRain(Engine& engine, const RainPlan& plan) {
    engine.runFor(2 * plan.cooldown + 2 * plan.seconds + 1);
}

void BM_BulletRain(benchmark::State& state) {
    resetPeakMemory();
    QuietLog log;
    BenchArena arena;
    RainPlan plan = rainFor(static_cast<int>(state.range(0)));
    EnemyPools pools(arena.engine, {shooterTemplate(plan.perShot, plan.cooldown, plan.seconds)});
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

void BM_Mixed(benchmark::State& state) {
    resetPeakMemory();
    QuietLog log;
    BenchArena arena;
    armPlayer(arena);
    RainPlan plan = rainFor(10'000);
    std::vector<Template> templates = {shooterTemplate(plan.perShot, plan.cooldown, plan.seconds), sturdyArenaChaser()};
    EnemyPools pools(arena.engine, templates);
    auto shooters = spawnCrowd(arena.engine, pools, 0, plan.shooters, 1, 4.5f);
    for (GameObject* o : shooters) o->component<main::Enemy>()->enableChasing = false;
    // The chasers: the rest of the 2,000, from the second template.
    std::vector<GameObject*> chasers;
    const int chaserCount = 2'000 - static_cast<int>(shooters.size());
    for (int i = 0; i < chaserCount; ++i) {
        float angle = static_cast<float>(i) * 2.39996f;
        float radius = 6 + 20 * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(chaserCount));
        bool reused = false;
        chasers.push_back(pools.take(1, {radius * std::cos(angle), radius * std::sin(angle), 0}, reused));
    }
    settleRain(arena.engine, plan);
    FrameStats stats;
    measureFrames(state, arena.engine, stats, [] {});
    size_t flying = flyingProjectiles(arena.engine);
    stats.report(state, static_cast<double>(flying + shooters.size() + chasers.size()));
    state.counters["projectiles"] = static_cast<double>(flying);
    state.counters["log_lines"] = static_cast<double>(log.lines());
    fillCounters(state);
}
BENCHMARK(BM_Mixed)->Name("mixed")->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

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
    content::prepareArenaStart(engine, true, kRunSeed);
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
            uint64_t before = g_allocations.load(std::memory_order_relaxed);
            auto t0 = std::chrono::steady_clock::now();
            engine.step();
            auto t1 = std::chrono::steady_clock::now();
            if (pastMinute) {
                stats.allocations += g_allocations.load(std::memory_order_relaxed) - before;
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

BENCHMARK_MAIN();

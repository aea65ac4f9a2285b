#pragma once
// The scenes the arena benchmarks play: a headless arena around a player who cannot die, the
// templates of its enemies and projectiles, and the crowds, the rain of projectiles and the
// storms built from them.
#include <memory>
#include <vector>

#include "enemies/EnemyPools.h"
#include "platform/Engine.h"
#include "platform/Template.h"

namespace minicade {
class Player;
class GameManager;
}

namespace minicade::bench {

// A temporary data folder for the run's profile, and settings that send reports to a closed port.
class BenchDataFolder {
public:
    BenchDataFolder();
    ~BenchDataFolder();
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

private:
    std::string folder_;
};

// The game manager, the UI and save managers, floating texts, a camera over the arena and a player
// who cannot die, over a temporary data folder. Reports go to a closed port.
class BenchArena {
public:
    BenchArena();
    BenchArena(const BenchArena&) = delete;
    BenchArena& operator=(const BenchArena&) = delete;

    BenchDataFolder data;
    Engine engine;
    Player* player = nullptr;
    GameManager* game = nullptr;
};

// The arena's enemy templates for a crowd (the test-style chaser where the content has none).
std::vector<Template> swarmTemplates();
// A projectile on `layer`, drawn with `sprite` when one is named.
Template projectileTemplate(const char* name, int layer, const char* sprite = nullptr);
// The player's five weapons: four that fire projectiles and the orbiting ring.
void armPlayer(BenchArena& arena, bool sprites = false);
// Places `count` enemies of template `kind` from the pools evenly over the ring between the two
// radii around the player; with kind -1, template i % n for the i-th.
std::vector<GameObject*> spawnCrowd(Engine& engine, EnemyPools& pools, int kind, int count, float innerRadius,
                                    float outerRadius);
// Projectiles in flight now.
size_t flyingProjectiles(const Engine& engine);

// Shooters that keep about `projectiles` in flight: each fires perShot every cooldown, and each
// projectile flies `seconds`.
struct RainPlan {
    int shooters, perShot;
    float cooldown, seconds;
};
// With `shooters` 0, as many shooters of 20 projectiles a shot as the count needs; otherwise
// that many shooters, each firing its share.
RainPlan rainFor(int projectiles, int shooters = 0);
// A shooter of the plan: the arena's chaser with a ranged weapon firing rings.
Template shooterTemplate(const RainPlan& plan, const char* sprite = nullptr);
// Runs until the flight count has settled: the first shots (spread over a cooldown after one)
// and two projectile lives, so that the pools have met the most the shooters' phases put in
// flight at once.
void settleRain(Engine& engine, const RainPlan& plan);

// Shooters keeping the rain in flight close around the player (they fire only within 5 units),
// chasers filling a disc around them up to `enemies` in all, and the player's five weapons.
struct StormPlan {
    int enemies;
    int projectiles;
    int shooters = 0;  // 0: as rainFor decides
    bool sprites = false;
};
struct Storm {
    RainPlan rain;
    std::unique_ptr<EnemyPools> pools;
    std::vector<GameObject*> shooters, chasers;
    size_t enemies() const { return shooters.size() + chasers.size(); }
};
// Builds the storm and lets it settle.
Storm buildStorm(BenchArena& arena, const StormPlan& plan);

}  // namespace minicade::bench

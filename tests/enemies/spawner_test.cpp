// The enemy spawner in a headless arena: the wave schedule and the level's end, script errors,
// skipped waves and their experience, the weighted draw, placement, pools and boss introductions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Stamina.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "platform/tilemap/Tilemap.h"
#include "tests/platform/TempDataFolder.h"

using namespace minicade;

namespace {

// An enemy whose one armed routine counts ticks, so a second set of routines shows as double.
struct TickingEnemy : main::Enemy {
    int ticks = 0;
    void armRoutines() override { addArmedRoutine(tick()); }
    Routine tick() {
        while (true) {
            // One set of routines gives about 10 ticks a second; a second set would give about 20.
            ++ticks;
            co_await wait(0.1);
        }
    }
};

// The index goes into the name, where templateOf() finds it again. The 30 hit points, the green
// sprite and the inactive state are the template values that the pooling test compares a reused
// enemy with.
Template enemyTemplate(int index, bool boss = false) {
    return {"enemy " + std::to_string(index), [boss](GameObject& o) {
                auto& e = o.addComponent<TickingEnemy>();
                e.enableHpRegen = false;
                e._maxHitPoint = 30;
                o.addComponent<SpriteRenderer>().color(Color::green());
                // The birth particle is the only thing that sets a boss template apart from an
                // ordinary one here.
                if (boss) e.birthParticle = &o.addComponent<ParticleEffect>();
                o.setActive(false);
            }};
}

// Skips the six characters of "enemy " and reads the number after them; std::stoi stops at the
// first non-digit and throws if there is no number.
int templateOf(const GameObject& o) { return std::stoi(o.name().substr(6)); }

// One entry per spawn, not per object: an enemy that returns from its pool appears again under a
// new time, with both entries referring to the same object.
struct Spawned {
    double time;
    int index;
    Ref<GameObject> enemy;
};

struct SpawnerArena : ::testing::Test {
    testsupport::TempDataFolder data;
    Engine engine;
    GameManager* game = nullptr;
    Player* player = nullptr;
    main::EnemySpawner* spawner = nullptr;
    std::vector<Spawned> spawned;
    bool killOnSpawn = false;

    void SetUp() override {
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
        GameObject& camera = engine.createObject("Main Camera");
        camera.tag("MainCamera");
        camera.addComponent<Camera>();
        Template manager{"GameManager", [](GameObject& o) {
                             auto& g = o.addComponent<GameManager>();
                             g.networkingEnabled = false;
                         }};
        game = engine.instantiate(manager).component<GameManager>();
    }
    void TearDown() override { Settings::reset(); }

    // SetUp creates no player, so the tests that skip this call run with the pointer null.
    void addPlayer(Vec3 at) {
        GameObject& body = engine.createObject("Player");
        body.transform().position(at);
        body.addComponent<Stamina>();
        body.addComponent<CapsuleCollider>();
        player = &body.addComponent<Player>();
        player->hand = engine.createObject("Hand", &body);
        player->enableHpRegen = false;
        player->isImmune = true;
        game->player = player;
    }
    // Sets the spawner up without stepping the engine, so a test can still change startDelay,
    // skipCount or the templates on the returned reference before the schedule begins. With boss
    // set, only template 0 is one.
    main::EnemySpawner& addSpawner(std::string script, int templates = 3, bool boss = false) {
        spawner = &engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
        for (int i = 0; i < templates; ++i) spawner->enemies.push_back(enemyTemplate(i, boss && i == 0));
        spawner->wavesText = std::move(script);
        spawner->onEnemySpawned = [this](int index, GameObject& e) {
            spawned.push_back({engine.time().time(), index, Ref<GameObject>(e)});
        };
        return *spawner;
    }
    // Steps the engine; with killOnSpawn every enemy dies (back to its pool) after the frame it came in.
    void run(double seconds) {
        // Measured in unscaled time because a boss introduction sets the time scale to 0: scaled
        // time would stand still and the loop would never end. The 1e-9 keeps rounding in the
        // summed frame times from adding a frame.
        double end = engine.time().unscaledTime() + seconds;
        while (engine.time().unscaledTime() < end - 1e-9) {
            engine.step();
            if (!killOnSpawn) continue;
            for (auto& s : spawned) {
                // The reference is tested first, since an enemy may have been destroyed rather
                // than pooled.
                auto* e = s.enemy ? s.enemy->component<main::Enemy>() : nullptr;
                // A reused enemy is listed more than once. The first entry clears isAlive, so the
                // later ones pass it by, and an enemy resting inactive in its pool is not released
                // a second time.
                if (e && e->isAlive && s.enemy->activeInHierarchy()) {
                    e->isAlive = false;
                    e->removeFromPlay();
                }
            }
        }
    }
    std::vector<double> spawnTimes() const {
        std::vector<double> t;
        for (auto& s : spawned) t.push_back(s.time);
        return t;
    }
};

TEST_F(SpawnerArena, EachLineSpawnsInOneFrameAndTheLevelEndsTwoChecksAfterTheLastWave) {
    // A line reads count, weights by template joined with dashes, and seconds until the next line.
    // The first spawns five of template 0 at 2 s and waits 3 s; at 5 s the weights 0-1 give two of
    // template 1. The comment, the dashes and the blank line are not waves, so the last index is
    // 1.
    addSpawner("# two waves\n5,1,3\n----\n\n2,0-1,4\n");
    killOnSpawn = true;
    run(9.0);
    ASSERT_EQ(spawned.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(spawned[i].index, 0);
        EXPECT_NEAR(spawned[i].time, 2.0, 0.02);  // after the start delay, all in one frame
    }
    for (int i = 5; i < 7; ++i) {
        EXPECT_EQ(spawned[i].index, 1);
        EXPECT_NEAR(spawned[i].time, 5.0, 0.02);
    }
    EXPECT_EQ(spawner->currentWaveIdx, 1);
    // Checks at 5 (enemies of the last wave still alive), 7 and 9: nobody sorted the list, the
    // check prunes the dead itself.
    EXPECT_FALSE(spawner->levelFinishedCalled());
    run(0.1);
    EXPECT_TRUE(spawner->levelFinishedCalled());
    EXPECT_TRUE(game->pausedBy(GameManager::PauseHold::LevelFinished));
}

TEST_F(SpawnerArena, ScriptEnemiesAliveAtOnceAreCappedWithALogLine) {
    // The first two lines have no delay and fill the cap of 2000 together at 2 s. The third spawns
    // nothing but still waits its 3 s, which puts the fourth at 5 s, inside the 2.5 + 3 s that the
    // test runs. Line numbers in the log count from 0.
    addSpawner("1000,1,0\n1000,1,0\n1000,1,3\n1000,1,0\n", 1);
    LogCapture log;
    run(2.5);
    EXPECT_EQ(spawned.size(), static_cast<size_t>(kMaxLiveWaveEnemies));
    EXPECT_TRUE(log.contains("wave line 2: 2000 enemies are alive, at most 2000 may be; 1000 of its 1000 not spawned"));
    // Once they have died, the next line spawns whole again.
    killOnSpawn = true;
    run(3);
    EXPECT_EQ(spawned.size(), static_cast<size_t>(kMaxLiveWaveEnemies) + 1000);
}

TEST_F(SpawnerArena, LiveEnemiesKeepTheLevelGoing) {
    addSpawner("1,1,1\n");
    run(20);
    EXPECT_FALSE(spawner->levelFinishedCalled());
    ASSERT_EQ(spawner->enemyInstances.size(), 1u);
    // Only the flag is cleared and the enemy is not released, so the end-of-level check has to
    // notice the death itself. The 4.1 s leave room for two checks 2 s apart.
    spawned[0].enemy->component<main::Enemy>()->isAlive = false;
    run(4.1);
    EXPECT_TRUE(spawner->levelFinishedCalled());
}

// Nobody kills the two enemies, but they are missing from enemyInstances, so they do not hold the
// level open as a script's enemies would.
TEST_F(SpawnerArena, WithoutLinesTheBuiltInSequenceRunsOutsideTheLiveListAndTheLevelEndsAtSeven) {
    addSpawner("  \n");
    run(6.9);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_NEAR(spawned[0].time, 2.0, 0.02);
    EXPECT_TRUE(spawner->enemyInstances.empty());
    EXPECT_FALSE(spawner->levelFinishedCalled());
    run(0.2);
    EXPECT_TRUE(spawner->levelFinishedCalled());
}

TEST_F(SpawnerArena, AScriptErrorStopsAtItsLineAndTheLevelCanStillEnd) {
    LogCapture log;
    // The error is found when its line is reached: the first line has already spawned its enemy,
    // and the valid third line never runs. The reported index counts from 0, and the delay 2.5 is
    // what differs from the good lines.
    addSpawner("1,1,1\n1,1,2.5\n1,1,1\n");
    killOnSpawn = true;
    run(12);
    EXPECT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawner->scriptErrorLine(), 1);
    EXPECT_TRUE(log.contains("line 1 '1,1,2.5'"));
    EXPECT_TRUE(spawner->levelFinishedCalled());
}

// The index is exclusive, so 0 adds nothing and 99 simply takes in all lines. Fractions are kept
// in the running sum and only the result is rounded: 3 * (1 + 2) / 2 = 4.5, then 4.5 + 5 = 9.5,
// which gives 10. Rounding line by line would give 4 + 5 = 9.
TEST_F(SpawnerArena, ExperienceUntilAWaveIsTheWeightedMeanTimesCountRoundedHalfToEven) {
    auto& s = addSpawner("");
    s.waves = {"3,1-1,1", "1,0-0-1,1", "1,1,1", "0,0-0,1", "2,0-1,1", "bad line"};
    const float exp[] = {1, 2, 5};
    s.templateExp = [&exp](int k) { return exp[k]; };
    struct Case {
        int idx, total;
    };
    // 4.5 -> 4, 9.5 -> 10, 10.5 -> 10; a line weighing nothing and a bad line add nothing.
    for (Case c : {Case{0, 0}, Case{1, 4}, Case{2, 10}, Case{3, 10}, Case{4, 10}, Case{5, 14}, Case{6, 14}, Case{99, 14}})
        EXPECT_EQ(s.getTotalExpUntilWave(c.idx), c.total) << c.idx;
}

TEST_F(SpawnerArena, SkippedWavesGrantTheirExperienceAndSpawningStartsAfterThem) {
    auto& s = addSpawner("3,1-1,1\n1,0-0-1,1\n1,1,1\n2,0-1,1\n");
    const float exp[] = {1, 2, 5};
    s.templateExp = [&exp](int k) { return exp[k]; };
    s.skipCount = 3;
    // The experience of the three skipped lines, 4.5 + 5 + 1 = 10.5 rounded to 10, is granted at
    // once, before the start delay has passed. The fourth line then spawns as the first wave.
    run(0.05);
    EXPECT_EQ(game->progress().experience, 10);
    run(2.0);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].index, 1);
    EXPECT_EQ(s.currentWaveIdx, 3);
}

TEST_F(SpawnerArena, ASkipCountBeyondTheScriptEndsOnTheLastLine) {
    auto& s = addSpawner("1,1,1\n1,1,1\n");
    // Five is more than the two lines there are, so the index stops at the last one, 1. That line
    // counts as skipped too and spawns nothing, and the level still ends.
    s.skipCount = 5;
    run(7.1);
    EXPECT_TRUE(spawned.empty());
    EXPECT_EQ(s.currentWaveIdx, 1);
    EXPECT_TRUE(s.levelFinishedCalled());
}

TEST_F(SpawnerArena, TheWeightedDrawFollowsTheWeightsAndSpawnsNothingWithoutOne) {
    auto& s = addSpawner("");
    // The long start delay keeps the wave schedule out of the way, so the enemies counted are the
    // ones the test asks for itself.
    s.startDelay = 100;
    engine.step();
    struct Case {
        std::vector<float> weights;
        std::vector<int> expectedShare;  // per mille per template; -1: no enemy at all
    };
    // A weight list shorter than the templates leaves the rest at zero: {3, 1} gives 3/4, 1/4 and
    // nothing for the third.
    const Case cases[] = {
        {{0, 1}, {0, 1000, 0}},
        {{1, 1, 1}, {333, 333, 333}},
        {{3, 1}, {750, 250, 0}},
        {{0, 0, 0}, {-1}},
        {{0, 0, 0, 1}, {-1}},  // a weight beyond the templates
    };
    for (const Case& c : cases) {
        std::map<int, int> counts;
        const int draws = 3000;
        for (int i = 0; i < draws; ++i) {
            GameObject* e = s.generateSingleEnemy(c.weights);
            if (!e) {
                ++counts[-1];
                continue;
            }
            ++counts[templateOf(*e)];
            // Giving each enemy back lets the pool serve the 3000 draws instead of building an
            // object for each.
            s.releaseEnemyToPool(*e);
        }
        if (c.expectedShare[0] == -1) {
            EXPECT_EQ(counts[-1], draws);
            continue;
        }
        // With 3000 draws the standard deviation of a share is at most about 9 per mille, so a
        // tolerance of 30 is more than three of them.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(counts[k] * 1000.0 / draws, c.expectedShare[k], 30) << "template " << k;
    }
}

TEST_F(SpawnerArena, PlacementOnTheScreenEdgeAndInsideTheRectangle) {
    auto& s = addSpawner("");
    s.startDelay = 100;
    s.verticalBoundary = {-0.3f, -1.5f};  // ends in either order
    engine.step();
    Camera::Corners c = Camera::main(engine)->screenCornersWorld();
    // The edge lies 0.2 outside the camera's view on every side.
    float l = c.lowerLeft.x - 0.2f, r = c.upperRight.x + 0.2f, b = c.lowerLeft.y - 0.2f, t = c.upperRight.y + 0.2f;
    std::map<int, int> sides;
    for (int i = 0; i < 400; ++i) {
        Vec3 p = s.generateSpawnPositionOnBoundary({l, r}, {b, t});
        // Exact comparison works because a point on a side carries the very bound that was passed
        // in. A point in a corner counts for the first side that matches.
        int side = p.x == l ? 0 : p.x == r ? 1 : p.y == b ? 2 : p.y == t ? 3 : -1;
        ASSERT_NE(side, -1) << p.x << ", " << p.y;
        EXPECT_TRUE(p.x >= l && p.x <= r && p.y >= b && p.y <= t);
        ++sides[side];
    }
    // An even choice gives about 100 of 400 per side with a deviation near 9, so 60 leaves a
    // margin of more than four deviations.
    for (int side = 0; side < 4; ++side) EXPECT_GT(sides[side], 60) << side;
    for (int i = 0; i < 100; ++i) {
        Vec3 p = s.generateSpawnPositionWithinBoundary(s.horizontalBoundary, s.verticalBoundary);
        EXPECT_TRUE(p.x >= -1.2f && p.x <= 1.2f && p.y >= -1.5f && p.y <= -0.3f);
    }
}

TEST_F(SpawnerArena, ALinePositionMovesTheWholeWave) {
    // The fourth field replaces the separate draw of a place for each enemy: all three must stand
    // on exactly the same point.
    addSpawner("3,1,1,scrl|scrt\n");
    run(2.1);
    ASSERT_EQ(spawned.size(), 3u);
    Camera::Corners c = Camera::main(engine)->screenCornersWorld();
    for (auto& s : spawned) EXPECT_EQ(s.enemy->transform().position(), Vec3(c.lowerLeft.x, c.lowerLeft.y, 0));
}

TEST_F(SpawnerArena, APooledEnemyComesBackAsItsTemplateMadeItWithOneSetOfRoutines) {
    auto& s = addSpawner("");
    s.startDelay = 100;
    run(1.2);  // the pre-creation has built a few, never started
    ASSERT_GT(s.pooledCount(0), 0u);
    GameObject* o = s.generateEnemy(0);
    run(1.0);
    auto* e = o->component<TickingEnemy>();
    EXPECT_NEAR(e->ticks, 10, 1);  // armed by the reuse and by its start: still one set
    float speed = e->_speedMultiple;
    Color colour = e->spriteColor;
    // From here on each field that play can change is moved away from its template value, so a
    // reset that misses one fails below.
    e->striking = true;
    e->prepareStrike = true;
    e->setSpeedByRatio(4);
    e->spriteColor = e->spriteNormalColor = Color::red();  // a stage tint
    e->_currentStageIdx = 2;
    // Without this frame the renderer would still be green, and the later check of its colour
    // would pass even if reuse never restored it.
    run(0.1);  // the tint reaches the sprite
    e->hitPoint(3);
    e->isAlive = false;
    e->removeFromPlay();
    EXPECT_FALSE(o->activeSelf());
    size_t pooled = s.pooledCount(0);
    GameObject* again = s.generateEnemy(0);
    ASSERT_EQ(again, o);  // the last released comes out first
    EXPECT_EQ(s.pooledCount(0), pooled - 1);
    EXPECT_TRUE(e->isAlive);
    EXPECT_EQ(e->hitPoint(), 30);
    EXPECT_FALSE(e->striking);
    EXPECT_FALSE(e->prepareStrike);
    EXPECT_EQ(e->currentStageIdx(), 0);
    EXPECT_FLOAT_EQ(e->_speedMultiple, speed);
    EXPECT_FLOAT_EQ(e->originalSpeedMultiple, speed);
    // Checks the remembered colour itself, so that the comparisons after it cannot pass on a wrong
    // value common to both sides.
    EXPECT_EQ(colour, Color::green());
    EXPECT_EQ(e->spriteColor, colour);
    EXPECT_EQ(e->spriteNormalColor, colour);
    EXPECT_EQ(o->component<SpriteRenderer>()->color(), colour);
    // generateEnemy() leaves the enemy parked far outside the arena; finding its place is a
    // separate step.
    EXPECT_EQ(o->transform().position(), Vec3(-999, -999, 0));
    // The counter belongs to the test class and still holds the ticks of the first life, so it is
    // cleared before counting again.
    e->ticks = 0;
    run(1.0);
    EXPECT_NEAR(e->ticks, 10, 1);
}

TEST_F(SpawnerArena, ADeadEnemyCountsOnceAndGoesBackToItsPool) {
    auto& s = addSpawner("");
    s.startDelay = 100;
    engine.step();
    GameObject* o = s.generateEnemy(1);
    auto* e = o->component<TickingEnemy>();
    e->xpValue = 3;
    int deaths = 0;
    e->died.addListener([&] { ++deaths; });
    e->canRespawn = false;
    size_t pooled = s.pooledCount(1);
    // The second call comes while the enemy is already dying and must change nothing: one death
    // event, one kill and 3 experience, not 6.
    e->Death(false);
    e->Death(false);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(game->killCount(), 1);
    EXPECT_EQ(game->progress().experience, 3);
    engine.runFor(2.05);  // the dying routine: 0.5 s, then deathDestroyDelay
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s.pooledCount(1), pooled + 1);
}

TEST_F(SpawnerArena, ReleasingAnObjectNoPoolMadeDestroysIt) {
    auto& s = addSpawner("");
    engine.step();
    LogCapture log;
    GameObject& stranger = engine.createObject("stranger");
    Ref<GameObject> ref(stranger);
    s.releaseEnemyToPool(stranger);
    // The destruction takes effect in this step; until then the reference would still read true.
    engine.step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.contains("no enemy pool made"));
}

// The two corner markers put the map centre at (0, 0). From the player's (3, -4) the boss is moved
// by one unit on each axis, to (3 - 1, -4 + 1) = (2, -3).
TEST_F(SpawnerArena, ABossFreezesTheGameForItsIntroductionAndStandsBesideThePlayersStart) {
    addPlayer({3, -4, 0});
    GameObject& tl = engine.createObject("TopLeft");
    tl.transform().position({-10, 10, 0});
    GameObject& br = engine.createObject("BottomRight");
    br.transform().position({10, -10, 0});
    game->scene().mapBorderTopLeftPoint = &tl;
    game->scene().mapBorderBottomRightPoint = &br;
    addSpawner("1,1,30\n", 3, true);
    run(2.05);
    ASSERT_EQ(spawned.size(), 1u);
    GameObject& boss = *spawned[0].enemy;
    EXPECT_EQ(boss.transform().position(), Vec3(2, -3, 0));  // one unit toward the map centre
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    EXPECT_FALSE(boss.activeSelf());
    EXPECT_FALSE(player->enableBehave);
    // This reaches about 4.65 s after the spawn at 2 s: the boss is already visible, but the game
    // stays frozen. The next second passes the 5.5 s at which time and the player's control
    // return.
    run(4.6);
    EXPECT_TRUE(boss.activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    run(1.0);  // 5.5 s without the cut-scene
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    EXPECT_TRUE(player->enableBehave);
}

// The boss stands inactive through its introduction, yet it is the enemy in play: a sort for
// the player's aim keeps it, and the end-of-level check does not count the arena cleared.
TEST_F(SpawnerArena, ABossInItsIntroductionStaysOnTheLiveListAndKeepsTheLevelGoing) {
    addPlayer({3, -4, 0});
    addSpawner("1,1,30\n", 3, true);
    run(2.05);
    ASSERT_EQ(spawned.size(), 1u);
    GameObject& boss = *spawned[0].enemy;
    ASSERT_FALSE(boss.activeSelf());
    // The sorts come about 0, 1 and 2 s into the introduction, while the boss is still inactive,
    // so a sort that dropped inactive enemies would fail here.
    for (int i = 0; i < 3; ++i) {
        spawner->sortEnemiesByDistance({3, -4, 0});
        ASSERT_EQ(spawner->liveEnemies().size(), 1u) << "sort " << i;
        EXPECT_EQ(spawner->liveEnemies().front().get(), &boss);
        run(1.0);
    }
    // Long enough for the introduction to end and for several end-of-level checks to run with the
    // boss active and alive.
    run(10.0);
    ASSERT_TRUE(boss.activeSelf());
    spawner->sortEnemiesByDistance({3, -4, 0});
    EXPECT_EQ(spawner->liveEnemies().size(), 1u);
    EXPECT_FALSE(spawner->levelFinishedCalled());
}

TEST_F(SpawnerArena, ABossFromThePoolIsArmedAgainAfterItsIntroduction) {
    auto& s = addSpawner("", 1, true);
    s.startDelay = 100;
    run(0.1);
    // Taken directly by index, the enemy runs for a second and goes back to the pool. The weighted
    // draw then hands out the same object, this time through the introduction.
    GameObject* o = s.generateEnemy(0);
    run(1.0);
    auto* e = o->component<TickingEnemy>();
    e->isAlive = false;
    e->removeFromPlay();
    ASSERT_EQ(s.generateSingleEnemy({1}), o);
    run(5.6);
    ASSERT_TRUE(o->activeSelf());
    e->ticks = 0;
    run(1.0);
    // A count near 0 would mean that the routines did not return after the inactive spell, and one
    // near 20 that they were armed twice.
    EXPECT_NEAR(e->ticks, 10, 1);
}

TEST_F(SpawnerArena, TilesSpawnNearThePlayerUntilEveryTemplateHasReachedItsLifetimeCap) {
    GameObject& grid = engine.createObject("Area");
    auto& map = grid.addComponent<Tilemap>();
    auto floor = std::make_shared<const Tile>(Tile{"floor", "", Color::white()});
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) map.setTile({x, y}, floor);
    GameObject& tl = engine.createObject("TopLeft");
    tl.transform().position({0, 4, 0});
    GameObject& br = engine.createObject("BottomRight");
    br.transform().position({4, 0, 0});
    addPlayer({40, 40, 0});
    auto& s = addSpawner("", 2);
    // Standing enemies: the positions checked below are where they were placed, not where a chase took them.
    auto standing = [](GameObject& o) {
        auto& e = o.addComponent<main::Enemy>();
        e.enableChasing = false;
        e.enablePatrolling = false;
    };
    s.enemies = {{"enemy 0", standing}, {"enemy 1", standing}};
    s.spawnType = main::EnemySpawner::SpawnType::FixedPosition;
    s.areaTilemap = &map;
    s.borderTopLeftPoint = &tl;
    s.borderBottomRightPoint = &br;
    s.usePool = false;
    // The caps are per template: two of the first and one of the second, three enemies in all
    // however many tiles are in reach.
    s.maxEnemiesCount = {2, 1};
    run(5);
    EXPECT_TRUE(spawned.empty());  // the player is too far from every tile
    EXPECT_EQ(s.enemyTilePositions.size(), 20u);
    // Moving the player to the middle of the area is the only change between the pass that spawns
    // nothing and the passes that do.
    player->transform().position({2, 2, 0});
    run(10);  // five passes over twenty tiles: the caps stop it at three, and the passes go on
    ASSERT_EQ(spawned.size(), 3u);
    int first = 0;
    for (auto& e : spawned) {
        first += e.index == 0;
        Vec3 p = e.enemy->transform().position();
        // Cells are one unit wide, so the centre of cell (1, 2) is (1.5, 2.5) and the fraction is
        // exactly 0.5.
        EXPECT_EQ(p.x - std::floor(p.x), 0.5f);  // a cell centre inside the area
        EXPECT_TRUE(p.x > 0 && p.x < 4 && p.y > 0 && p.y < 4);
        EXPECT_TRUE(e.enemy->activeSelf());
    }
    EXPECT_EQ(first, 2);
    EXPECT_EQ(s.enemiesCount, (std::vector<int>{2, 1}));
    EXPECT_EQ(s.enemyInstances.size(), 3u);
}

// A second spawner does not take the place of the first, nor does it move up when the first is
// destroyed: both static pointers go to null while the second still exists. Code that reads them
// has to expect null even with a spawner in the scene.
TEST_F(SpawnerArena, TheFirstSpawnerIsTheInstanceUntilItIsDestroyed) {
    auto& first = addSpawner("");
    auto& second = engine.createObject("Second").addComponent<main::EnemySpawner>();
    EXPECT_EQ(main::EnemySpawner::Instance, &first);
    EXPECT_EQ(EnemySpawnerView::instance, &first);
    engine.destroy(first.gameObject());
    engine.step();
    EXPECT_EQ(main::EnemySpawner::Instance, nullptr);
    EXPECT_EQ(EnemySpawnerView::instance, nullptr);
    engine.destroy(second.gameObject());
    engine.step();
}

}  // namespace

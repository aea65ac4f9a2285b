// The enemy's end of life: the death, respawn, the cut-scenes of stage changes and deaths with
// their slow motion, and reuse from the spawner's pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Log.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

using namespace minicade;

namespace {

// An idle enemy with a sprite, a box collider and a child hit box; its stage scripts log one
// "command = tick" line per run, so a doubled set of routines shows as doubled lines.
void buildEnemy(GameObject& o, bool boss = false) {
    // The pool test expects exactly this colour back after reuse, so a tint left over from the
    // first life would show.
    o.addComponent<SpriteRenderer>().color(Color::green());
    o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    GameObject& box = o.engine().createObject("HitBox", &o);
    box.addComponent<BoxCollider>(Vec2{0.2f, 0.2f}).isTrigger(true);
    auto& e = o.addComponent<main::Enemy>();
    e.chasePlayer = false;
    e.enableChasing = false;
    e.enablePatrolling = false;
    e.enableHpRegen = false;
    e._maxHitPoint = 10;
    e.stages = {"tick,0.2", "tock,0.2"};
    // A stage holds while the hit points lie above its threshold: the full 10 give stage 0, and
    // the 4 that the tests set give stage 1, since 4 is not above 5 but is above 0.
    e.stagesHpThreshold = {5, 0};
    if (boss) e.birthParticle = &o.addComponent<ParticleEffect>();
}

Template enemyTemplate(bool boss) {
    return {"enemy", [boss](GameObject& o) {
                buildEnemy(o, boss);
                // The copy ends its build switched off; it starts to run only when the spawner
                // hands it out.
                o.setActive(false);
            }};
}

struct EnemyLife : testsupport::HudArenaFixture {
    void SetUp() override { buildArena(); }

    // The position is set before the enemy is added and stepped, so it is the start to which a
    // respawn returns.
    main::Enemy& enemyAt(Vec3 at) {
        GameObject& o = engine.createObject("Enemy");
        o.transform().position(at);
        buildEnemy(o);
        engine.step();
        return *o.component<main::Enemy>();
    }
    main::EnemySpawner& spawner(bool boss) {
        auto& s = engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
        s.enemies = {enemyTemplate(boss)};
        // No waves and no tiles: nothing spawns by itself, and the level never ends (which would pause).
        s.spawnType = main::EnemySpawner::SpawnType::FixedPosition;
        engine.step();
        return s;
    }
    // Lines of the stage script `command` logged over `seconds` of game time.
    int scriptRuns(const std::string& command, double seconds) {
        // Captures from here on, so lines logged before the call do not count.
        LogCapture log;
        engine.runFor(seconds);
        return log.count("command = " + command);
    }
    void kill(main::Enemy& e) {
        Damag lethal;
        lethal.damageAmount = 1000;
        e.ReceiveDamage(lethal);
    }
};

struct RespawnPhase {
    double after;  // game seconds since the death
    bool alive;
    bool visible;
};

TEST_F(EnemyLife, ADeadEnemyRespawnsAtItsStartTwelveSecondsLaterWithFullHitPoints) {
    main::Enemy& e = enemyAt({2, 0, 0});
    engine.runFor(0.3);  // past the fighter's first immunity
    // The phases below are measured from this moment, taken just before the kill.
    double death = engine.time().time();
    kill(e);
    EXPECT_EQ(game->killCount(), 1);
    EXPECT_EQ(game->progress().experience, 1);
    // The colliders go off at once, while the sprite stays visible until the removal about 2 s
    // later.
    EXPECT_FALSE(e.BoxCollider->enabled());
    EXPECT_FALSE(e.hitBox->enabled());
    // Moved away from the start, so that ending at (2, 0, 0) can only come from the respawn.
    e.transform().position({5, 5, 0});
    // 0.5 s of slow-down, deathDestroyDelay 1.5 s until removal, then timeToRespawn 10 s.
    const RespawnPhase phases[] = {{1.9, false, true}, {2.1, false, false}, {11.9, false, false}, {12.1, true, true}};
    for (const RespawnPhase& p : phases) {
        // Each wait is the distance to an absolute time, so overshoot by a frame does not add up
        // from phase to phase.
        engine.runFor(death + p.after - engine.time().time());
        EXPECT_EQ(e.isAlive, p.alive) << "after " << p.after;
        EXPECT_EQ(e.spriteRenderer->enabled(), p.visible) << "after " << p.after;
    }
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_EQ(e.hitPoint(), e.maxHitPoint());
    EXPECT_EQ(e.transform().position(), Vec3(2, 0, 0));
    EXPECT_TRUE(e.BoxCollider->enabled());
    EXPECT_TRUE(e.hitBox->enabled());
    EXPECT_EQ(game->killCount(), 1);
}

TEST_F(EnemyLife, WithoutRespawnAnEnemyNoPoolMadeIsDestroyedAfterItsDelay) {
    main::Enemy& e = enemyAt({});
    // The reference turns false once the object is destroyed; `e` itself must not be touched after
    // that.
    Ref<GameObject> o = e.gameObject();
    e.canRespawn = false;
    e.deathDestroyDelay = 1;
    engine.runFor(0.3);
    kill(e);
    // The slow-down of 0.5 s and the delay of 1 s make 1.5 s: the object is still there at 1.4 s
    // and gone at 1.6 s.
    engine.runFor(1.4);
    EXPECT_TRUE(o);
    engine.runFor(0.2);
    EXPECT_FALSE(o);
}

enum class Trigger { Death, StageChange };
enum class Ending { RunsOut, SwitchedOff, Destroyed, RunsOutWhilePaused };

// `slowScale` is the time scale expected while the cut-scene runs, `scaleAfter` the one once it
// has ended: 1, or 0 where the menu still holds the game.
struct CutSceneCase {
    const char* what;
    Trigger trigger;
    Ending ending;
    float slowScale;
    float scaleAfter;
};

TEST_F(EnemyLife, CutScenesSlowTheGameOnTheBossCameraAndAlwaysGiveBoth) {
    auto& camera = engine.createObject("BossDeathCamera").addComponent<VirtualCamera>();
    game->scene().bossDeathCamera = camera;
    const int priority = camera.priority();
    const CutSceneCase cases[] = {
        {"death", Trigger::Death, Ending::RunsOut, 0.2f, 1},
        {"stage change", Trigger::StageChange, Ending::RunsOut, 0.7f, 1},
        {"death, enemy switched off", Trigger::Death, Ending::SwitchedOff, 0.2f, 1},
        {"death, enemy destroyed", Trigger::Death, Ending::Destroyed, 0.2f, 1},
        {"stage change, enemy switched off", Trigger::StageChange, Ending::SwitchedOff, 0.7f, 1},
        {"death while a menu holds the game", Trigger::Death, Ending::RunsOutWhilePaused, 0.2f, 0},
    };
    // The camera and the clock are shared by all rows, so each row makes its own enemy and has to
    // leave priority and time scale as it found them.
    for (const CutSceneCase& c : cases) {
        main::Enemy& e = enemyAt({});
        e.enableBoosCameraCutScene = true;
        e.canRespawn = false;
        engine.runFor(0.3);
        // Held only after the wait above. The cut-scene's slow scale is expected to win over the
        // hold while it runs, and the hold's 0 to return afterwards.
        if (c.ending == Ending::RunsOutWhilePaused) game->PauseGame(GameManager::PauseHold::Menu);
        if (c.trigger == Trigger::Death) {
            kill(e);
        } else {
            e.hitPoint(4);
            // A stage change waits for the running script to end, so the cut-scene opens some
            // frames later. The limit of 120 frames turns a cut-scene that never opens into a
            // failed assertion instead of an endless loop.
            for (int frame = 0; frame < 120 && e.openCutScenes() == 0; ++frame) engine.step();
        }
        ASSERT_EQ(e.openCutScenes(), 1) << c.what;
        EXPECT_FLOAT_EQ(engine.time().timeScale(), c.slowScale) << c.what;
        EXPECT_EQ(camera.priority(), priority + 2) << c.what;
        EXPECT_EQ(camera.follow(), &e.gameObject()) << c.what;
        // Taken before the ending, because the destroyed case leaves `e` dangling; later uses of
        // the enemy ask `o` first.
        Ref<GameObject> o = e.gameObject();
        switch (c.ending) {
            case Ending::RunsOut:
            case Ending::RunsOutWhilePaused:
                engine.runFor(c.trigger == Trigger::Death ? 0.55 : 1.35);  // 0.5 s; 0.3 s and ten 0.1 s steps
                break;
            case Ending::SwitchedOff: o->setActive(false); break;
            case Ending::Destroyed:
                engine.destroy(*o);
                engine.step();
                break;
        }
        EXPECT_FLOAT_EQ(engine.time().timeScale(), c.scaleAfter) << c.what;
        EXPECT_EQ(camera.priority(), priority) << c.what;
        if (o) {
            EXPECT_EQ(e.openCutScenes(), 0) << c.what;
        }
        // Without this the paused row would leave the time scale at 0 for whatever follows.
        game->ResumeGame(GameManager::PauseHold::Menu);
        if (o) engine.destroy(*o);
        engine.step();
    }
}

TEST_F(EnemyLife, APooledEnemyComesBackAsItsTemplateMadeItWithoutReplayingItsStageChange) {
    main::EnemySpawner& s = spawner(false);
    GameObject* o = s.generateEnemy(0);
    engine.step();
    auto& e = *o->component<main::Enemy>();
    // Read before the speed is changed below, as the value the reused enemy must have again.
    const float speed = e._speedMultiple;
    int changes = 0;
    // The listener stays on the component through the pool, so `changes` counts over both lives.
    e.stageChanged.addListener([&](int, int) { ++changes; });
    EXPECT_GE(scriptRuns("tick", 2.0), 2);
    e.hitPoint(4);
    engine.runFor(1.5);
    ASSERT_EQ(e.currentStageIdx(), 1);
    ASSERT_EQ(changes, 1);
    // State left dirty on purpose, as if the enemy had died in the middle of a strike; the reuse
    // has to clear it.
    e.striking = e.prepareStrike = true;
    e.setSpeedByRatio(4);
    // With respawn on, the enemy would come back by itself and never be released to the pool.
    e.canRespawn = false;
    kill(e);
    // Just past the 0.5 s of slow-down and the 1.5 s of deathDestroyDelay.
    engine.runFor(2.1);
    ASSERT_FALSE(o->activeSelf());  // in the pool; the last released comes out first
    // The same object must come out, or the checks below would say nothing about reuse.
    ASSERT_EQ(s.generateEnemy(0), o);
    EXPECT_EQ(e.currentStageIdx(), 0);
    EXPECT_FALSE(e.striking);
    EXPECT_FALSE(e.prepareStrike);
    EXPECT_FLOAT_EQ(e._speedMultiple, speed);
    EXPECT_TRUE(e.isAlive);
    EXPECT_TRUE(e.BoxCollider->enabled());
    EXPECT_TRUE(e.hitBox->enabled());
    // One set of routines: one stage-0 run every 0.7 s, none of stage 1, and no change raised.
    int runs = scriptRuns("tick", 2.0);
    // At 0.7 s a run, 2 s hold two or three runs; a second set of routines surviving from the
    // first life would log about twice as many.
    EXPECT_GE(runs, 2);
    EXPECT_LE(runs, 3);
    // Still the one change from the first life: going back from stage 1 to stage 0 raises no
    // event.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.spriteColor, Color::green());
    EXPECT_EQ(o->component<SpriteRenderer>()->color(), Color::green());
}

TEST_F(EnemyLife, ABossTakenFromThePoolIsArmedAgainAfterItsIntroduction) {
    main::EnemySpawner& s = spawner(true);
    GameObject* first = s.generateSingleEnemy({1});
    ASSERT_NE(first, nullptr);
    // Counted in frames because game time stands still during the introduction: 420 frames are 7 s
    // at 60 a second.
    engine.runFrames(60 * 7);  // the introduction holds the game for 5.5 s of real time
    auto& boss = *first->component<main::Enemy>();
    ASSERT_TRUE(boss.armed());
    boss.canRespawn = false;
    engine.runFor(0.3);
    kill(boss);
    engine.runFor(2.1);
    ASSERT_FALSE(first->activeSelf());

    // The second life goes through the introduction again, so the arming and the single set of
    // routines are checked on a reused boss rather than a new one.
    ASSERT_EQ(s.generateSingleEnemy({1}), first);
    engine.runFrames(60 * 7);
    EXPECT_TRUE(boss.armed());
    int runs = scriptRuns("tick", 2.0);
    EXPECT_GE(runs, 2);
    EXPECT_LE(runs, 3);
}

}  // namespace

// The tap game's scene in a headless engine, played through the engine's input: taps, the
// push-back button and its cooldown, loot, the timed difficulty levels, and the hero's defeat
// into the game-over scene with the profile and the server's reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "tests/platform/TempDataFolder.h"
#include "tests/server/RecordedRequests.h"
#include "content/hud/RunOutcome.h"
#include "content/tap/TapEnemies.h"
#include "content/tap/TapHud.h"
#include "content/tap/TapLoot.h"
#include "content/tap/TapRun.h"
#include "content/tap/TapScene.h"
#include "enemies/TapToDamageActors.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "server/GameServer.h"
#include "services/Save.h"
#include "platform/services/Files.h"

using namespace minicade;
using namespace minicade::content;

namespace {

using Walker = Assets::Features::Enemies::Scripts::Enemy;

// A level that spawns nothing, for a scene whose walkers a test places itself.
const std::vector<TapLevelPlan> kQuiet = {{1000, 1, {0}, {}}};
constexpr Vec3 kHero = kTapHeroPosition;

// Members are destroyed in reverse order, so the engine goes before the server it reports to and
// the data folder it writes in.
struct TapSceneTest : ::testing::Test {
    testsupport::TempDataFolder data;
    std::unique_ptr<server::GameServer> server;
    std::unique_ptr<Engine> engine;
    // What the game-over scene was left, once it was loaded.
    std::optional<hud::RunOutcome> outcome;

    void SetUp() override {
        // Port 0 asks the system for a free port, so the address is known only after start() and
        // the setting has to be written after it.
        server = std::make_unique<server::GameServer>(server::GameServerOptions{.port = 0});
        ASSERT_TRUE(server->start());
        Settings::set("server", server->baseUrl());
        resetDeviceInfoForTests();
    }
    void TearDown() override {
        // The engine goes first, while the settings it runs with are still in place.
        engine.reset();
        Settings::reset();
        resetDeviceInfoForTests();
    }

    // Can be called again within a test, but the assignment creates the new engine before the old
    // one is destroyed; reset the engine first if the two must not overlap. The options are copied
    // into the scene function because it runs after they were moved together here, at loadScene.
    void build(std::vector<TapLevelPlan> levels = kQuiet) {
        engine = std::make_unique<Engine>();
        engine->system<Input>();
        TapSceneOptions options{.levels = std::move(levels)};
        engine->addScene(kTapSceneName, [options](Engine& e) { buildTapScene(e, options); });
        engine->addScene("GameOver", [this](Engine& e) {
            e.createObject("GameOverScreen");
            outcome = hud::takeRunOutcome(e);
        });
        engine->loadScene(kTapSceneName);
        engine->runFrames(2);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_NE(run(), nullptr);
    }
    // Searches the scene at each call. The two helpers below use the result without a check, so
    // call them only while the tap scene is loaded.
    TapRun* run() const { return engine->findObjectOfType<TapRun>(); }
    Life& heroLife() const { return *run()->heroLife; }
    PushBackHeroAbility& ability() const { return *run()->ability; }

    // Steps one frame after placing the walker, so it is live before a tap. That frame also
    // separates two calls: walkers that must arrive in the same frame have to be instantiated
    // directly.
    GameObject& walkerAt(Vec3 at, int kind = 0) {
        GameObject& o = engine->instantiate(tapWalker({kind}), at);
        engine->step();
        return o;
    }
    // Press and release are fed in separate frames, so the input shows the button held for one
    // frame. Every press therefore moves the game on by two frames.
    void pressAt(Vec2 screen) {
        Input& input = engine->system<Input>();
        input.feed(InputEvent::mouseMove(screen));
        input.feed(InputEvent::mouseDown(0, screen));
        engine->step();
        input.feed(InputEvent::mouseUp(0, screen));
        engine->step();
    }
    // The screen point is worked out just before the press, because walkers move and an earlier
    // point could miss.
    void tap(GameObject& o) {
        Vec3 s = Camera::main(*engine)->worldToScreenPoint(o.transform().position());
        pressAt({s.x, s.y});
    }
    void pressAbilityButton() {
        pressAt(engine->find(kTapAbilityButton)->component<RectTransform>()->screenRect().center());
    }
    bool gameOverShown() const { return engine->find("GameOverScreen") != nullptr; }
    // Keeps stepping the engine while requests are in flight. It gives up quietly after 3000
    // rounds, at least 0.9 seconds of sleeping, and game time moves on meanwhile.
    void settleReports() {
        for (int i = 0; i < 3000 && HttpClient::instance().inFlight() > 0; ++i) {
            engine->step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
};

TEST_F(TapSceneTest, EachTapTakesAPointAndTheWalkerFallsAtZeroOnceCounted) {
    build();
    GameObject& slime = walkerAt({4, kHero.y, 0});  // two points of life
    // The reference tells whether the object still exists. After the second tap the plain
    // references to the walker and its life must not be used any more.
    Ref<GameObject> walker = slime;
    Life& life = *slime.component<Life>();
    int defeats = 0;
    life.Defeated.addListener([&](Life&) { ++defeats; });
    tap(slime);
    EXPECT_FLOAT_EQ(life.life(), 1);
    EXPECT_NE(engine->find("TapSpark"), nullptr) << "a hit shows its spark under the pointer";
    tap(slime);
    EXPECT_EQ(defeats, 1);
    EXPECT_FALSE(walker) << "a defeated walker is removed";
    TapFigures f = run()->figures();
    EXPECT_EQ(f.enemiesDefeated, 1);
    EXPECT_EQ(f.taps, 2);
    // A press beside every walker is a tap that hurts nothing.
    pressAt({5, 5});
    // Two hits and one miss make three taps, while the defeats stay at one.
    EXPECT_EQ(run()->figures().taps, 3);
    EXPECT_EQ(run()->figures().enemiesDefeated, 1);
}

TEST_F(TapSceneTest, AHeroAtOneLifeIsDefeatedByEachWalkerReachingItAndTheRunEndsOnce) {
    build();
    // With one life left the first blow already defeats the hero, so the second one lands on a
    // hero that has fallen. The run must still end only once.
    heroLife()._life = 1;
    int defeats = 0, ends = 0;
    heroLife().Defeated.addListener([&](Life&) { ++defeats; });
    run()->Ended.addListener([&](const TapFigures&) { ++ends; });
    // Two walkers the same way off on either side reach the hero in the same frame.
    for (float side : {-1.5f, 1.5f})
        engine->instantiate(tapWalker({0}), {kHero.x + side, kHero.y, 0}).component<EnemyMovement>()->speed = 1;
    // The limit on the steps keeps a failure from looping for ever; the expectation after it
    // reports the failure.
    for (int i = 0; i < 240 && !gameOverShown(); ++i) engine->step();
    EXPECT_TRUE(gameOverShown());
    EXPECT_EQ(defeats, 2) << "every blow that leaves the life at or below 0 defeats it again";
    EXPECT_EQ(ends, 1);
}

TEST_F(TapSceneTest, AWalkerThatReachesTheHeroHurtsItOnceAndStepsBack) {
    build();
    GameObject& slime = walkerAt({kHero.x + 1.2f, kHero.y, 0});
    auto& move = *slime.component<EnemyMovement>();
    // Contact is noticed by the walker starting its recoil, so the loop stops at the frame of the
    // blow and the damage can be checked at once.
    for (int i = 0; i < 120 && !move.pushing(); ++i) engine->step();
    ASSERT_TRUE(move.pushing());
    EXPECT_FLOAT_EQ(heroLife().life(), kTapHeroLife - kTapContactDamage);
    float touched = slime.transform().position().x;
    engine->runFor(0.4);
    EXPECT_GT(slime.transform().position().x, touched) << "it recoils from the hero";
    // Checked again after 0.4 seconds, to show that one contact does not go on taking life frame
    // after frame.
    EXPECT_FLOAT_EQ(heroLife().life(), kTapHeroLife - kTapContactDamage);
}

TEST_F(TapSceneTest, ThePushBackFollowsItsCurveForTheWalkersInReachAndThenCoolsDown) {
    build();
    EXPECT_FALSE(ability().ready()) << "the ability cools down from the start";
    // Just past the 4 seconds of cooldown, so that the rest of the test starts with a ready
    // button.
    engine->runFor(4.05);
    ASSERT_TRUE(ability().ready());
    // One walker stands 2 units to the right, within reach, the other 6 units to the left, outside
    // it.
    GameObject& near = walkerAt({kHero.x + 2, kHero.y, 0});
    GameObject& far = walkerAt({kHero.x - 6, kHero.y, 0});
    auto& pushed = *near.component<EnemyMovement>();
    // Read before the press, because the push overwrites the speed and its curve is scaled by the
    // old value.
    const float s0 = pushed.speed;
    pressAbilityButton();
    ASSERT_EQ(ability().uses(), 1);
    EXPECT_TRUE(pushed.pushing());
    EXPECT_FALSE(far.component<EnemyMovement>()->pushing()) << "out of reach";
    EXPECT_TRUE(engine->find("PushBackRing")) << "the shock wave shows";
    // speed = s0 - strength * (1 - t) * s0 * 2 over the duration, in real time.
    const double start = engine->time().unscaledTime() - engine->time().unscaledDeltaTime();
    int checked = 0;
    while (pushed.pushing()) {
        // The press ran two frames and the push began in the first, so taking off the current
        // frame's length makes t start at 0.
        double t = (engine->time().unscaledTime() - start - engine->time().unscaledDeltaTime()) / kTapPushDuration;
        // For s0 = 2 and a strength of 3 the speed would be -10 at t = 0, -4 at t = 0.5 and 2 at t
        // = 1: backwards at first, then easing into the old walk.
        float expected = s0 - kTapPushStrength * static_cast<float>(1 - t) * s0 * 2;
        ASSERT_NEAR(pushed.speed, expected, 0.03f * s0 * kTapPushStrength * 2) << "at t = " << t;
        ++checked;
        engine->step();
    }
    // Without this count the loop could end after a few frames and leave the curve almost
    // unchecked.
    EXPECT_GT(checked, 60);
    EXPECT_FLOAT_EQ(pushed.speed, s0);
    EXPECT_GT(near.transform().position().x, kHero.x + 3) << "thrown back beyond where it stood";

    // Cooling down: the button shows the seconds left and refuses; ready again after 4 s.
    auto& button = *engine->find(kTapAbilityButton)->component<Button>();
    auto& cover = *engine->find("Cooldown")->component<Image>();
    EXPECT_FALSE(button.interactable());
    // The cover shows the share of the cooldown still left: 3 of 4 seconds would fill 0.75 of it.
    EXPECT_NEAR(cover.fillAmount(), ability().cooldownLeft() / ability().cooldownDuration, 0.02f);
    EXPECT_GT(cover.fillAmount(), 0.5f);
    pressAbilityButton();
    EXPECT_EQ(ability().uses(), 1);
    // The cooldown has been running since the press, and the push has used up its own duration of
    // it, so only the rest up to 4.1 seconds is run here.
    engine->runFor(4.1 - kTapPushDuration);
    EXPECT_TRUE(ability().ready());
    EXPECT_TRUE(button.interactable());
    EXPECT_FLOAT_EQ(cover.fillAmount(), 0);
}

TEST_F(TapSceneTest, ADefeatedWalkerLeavesItsLootWhichFliesToTheHero) {
    build();
    // One point short of full life, while two hearts will drop: the second must count as collected
    // loot without raising the life further.
    heroLife()._life = kTapHeroLife - 1;
    GameObject& bat = walkerAt({kHero.x + 4, kHero.y, 0}, 1);  // one point of life
    bat.component<Loot>()->loot = {tapLootTemplate(TapLootKind::Coin), tapLootTemplate(TapLootKind::Heart),
                                   tapLootTemplate(TapLootKind::Heart)};
    tap(bat);
    GameObject* coin = engine->find("TapCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(engine->find("TapHeart"), nullptr);
    EXPECT_GT(coin->transform().position().x, kHero.x + 3) << "it drops where the walker fell";
    // The loot first lies still for its rest time; the extra second is for the flight to the hero.
    engine->runFor(kTapLootRestSeconds + 1);
    EXPECT_EQ(engine->find("TapCoin"), nullptr);
    TapFigures f = run()->figures();
    EXPECT_EQ(f.loot, 3);
    EXPECT_EQ(f.coins, 1);
    EXPECT_FLOAT_EQ(heroLife().life(), kTapHeroLife) << "hearts heal up to the full life, not beyond";
}

TEST_F(TapSceneTest, DifficultyLevelsTakeTurnsAtTheirDurationsAndTheLastRunsOn) {
    // Walkers far off, so none reaches the hero during the test.
    build({{3, 1, {2}, {{-10.5f, 4}}}, {4, 1, {2}, {{10.5f, 4}, {10.5f, -5}}}});
    auto walkers = [&] { return engine->findObjectsOfType<Walker>().size(); };
    struct Sample {
        double at;
        int level;
        size_t walkers;
    };
    // Waves at 2, 3 and 4 s (one walker), then two walkers at 5, 6, 7 and 8 s, restarted at 9.
    const Sample samples[] = {{1.9, 0, 0}, {2.1, 1, 1}, {4.9, 1, 3}, {5.1, 2, 5}, {8.9, 2, 11}, {9.1, 2, 13}};
    // The times are absolute, so each pass runs only the difference from the current time, and the
    // samples must be in rising order. The counts add up as 3 walkers from the first level, 3 + 4
    // * 2 = 11 by 8.9 seconds and 13 after the restart.
    for (const Sample& s : samples) {
        engine->runFor(s.at - engine->time().time());
        EXPECT_EQ(run()->figures().level, s.level) << "at " << s.at;
        EXPECT_EQ(walkers(), s.walkers) << "at " << s.at;
    }
}

// A best time of 100 seconds stays out of reach of this short run, while one of 1 second is
// beaten.
struct ProfileCase {
    float bestBefore;
    bool beaten;
};

TEST_F(TapSceneTest, TheHerosDefeatKeepsTheTimesInTheProfileReportsAndOpensTheGameOverScene) {
    for (ProfileCase c : {ProfileCase{100, false}, ProfileCase{1, true}}) {
        // The profile is written before the scene is built, so the run starts from it. The picture
        // of a kept profile needs values the run does not touch, such as the finished level.
        Save seeded;
        seeded.pesos = 5;
        seeded.tapBestTime = c.bestBefore;
        seeded.levelsFinished = {2};
        ASSERT_TRUE(writeFileAtomic(dataFolder() / "log.txt", *encodeSaveFile(seeded, true)));
        // Cleared so that the second pass cannot succeed on the outcome of the first.
        outcome.reset();
        build();
        GameObject& bat = walkerAt({kHero.x + 4, kHero.y, 0}, 1);
        bat.component<Loot>()->loot = {tapLootTemplate(TapLootKind::Coin)};
        tap(bat);
        engine->runFor(kTapLootRestSeconds + 1);
        heroLife()._life = 1;
        walkerAt({kHero.x + 1.5f, kHero.y, 0});
        for (int i = 0; i < 240 && !gameOverShown(); ++i) engine->step();
        ASSERT_TRUE(gameOverShown());
        // Taken before the reports settle, since waiting for them steps the engine and moves its
        // time on.
        double survived = engine->time().time();
        settleReports();

        auto text = readFile(dataFolder() / "log.txt");
        ASSERT_TRUE(text.has_value());
        // A profile that cannot be decoded becomes an empty one, so the expectations below fail
        // instead of the access.
        Save stored = decodeSaveFile(*text, true).value_or(Save{});
        EXPECT_NEAR(stored.tapLastTime, survived, 0.1);
        EXPECT_FLOAT_EQ(stored.tapBestTime, c.beaten ? stored.tapLastTime : c.bestBefore);
        // The 5 stored before plus the one coin dropped by the bat.
        EXPECT_EQ(stored.pesos, 6) << "the coins collected are credited";
        EXPECT_EQ(stored.levelsFinished, std::vector<int>{2}) << "the rest of the profile is kept";

        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->replayScene, kTapSceneName);
        ASSERT_EQ(outcome->rows.size(), 4u);
        EXPECT_EQ(outcome->rows[0].first, "生存时间");
        EXPECT_EQ(outcome->rows[2].second, "1");
        // Ends this engine before the next pass writes its profile and builds another.
        engine.reset();
    }
    auto starts = testsupport::requestsTo(*server, "/gameStart");
    auto ends = testsupport::requestsTo(*server, "/death");
    // One start and one end for each of the two runs, so a report sent twice would show here.
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(testsupport::param(starts[0], "gameName"), "tap");
    EXPECT_EQ(testsupport::param(ends[0], "gameName"), "tap");
    EXPECT_EQ(testsupport::param(ends[0], "survive_time"), "00:02");
}

}  // namespace

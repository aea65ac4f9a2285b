// The profile outlives the arena: a talent bought in the training room and the stored coins are
// still there after a run, whichever way the run ends, and the run adds only its share of coins.
// Everything is done through the real scenes and the engine's mouse and keys.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "tests/platform/TempDataFolder.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/Save.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"
#include "server/GameServer.h"
#include "ui/ConfirmDialog.h"

using namespace minicade;

namespace {

// Each value selects one of the fixture's exit helpers, and the test's table pairs it with the
// share of coins that exit credits.
enum class WayOut { DeathMenu, LeaveRunningLevel, Portal };

// Members are destroyed in reverse order, so the engine goes before the server and the data folder
// it uses.
struct ProfileKeptTest : ::testing::Test {
    testsupport::TempDataFolder data;
    std::unique_ptr<server::GameServer> server;
    Engine engine;

    // Port 0 lets the system pick a free port, so the address can be read only once the server has
    // started.
    void SetUp() override {
        server = std::make_unique<server::GameServer>(server::GameServerOptions{.port = 0});
        ASSERT_TRUE(server->start());
        Settings::set("server", server->baseUrl());
        Settings::set("ads.local.delay", "0.2");
        Settings::set("ads.local.length", "0.5");
        content::addBuildList(engine);
    }
    // Waits for the requests still in flight while the server is there to answer them, and only
    // then resets the settings. The short sleep keeps the loop from spinning.
    void TearDown() override {
        while (HttpClient::instance().inFlight() > 0) {
            HttpClient::instance().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Settings::reset();
    }

    // Writes the same file, with the same encoding flag, that storedProfile() reads; the two must
    // stay in step.
    static void storeProfile(const Save& profile) {
        ASSERT_TRUE(writeFileAtomic(dataFolder() / "log.txt", *encodeSaveFile(profile, true)));
    }
    // A missing file fails the test, while text that cannot be decoded comes back as a default
    // profile and shows in the caller's comparisons.
    static Save storedProfile() {
        auto text = readFile(dataFolder() / "log.txt");
        EXPECT_TRUE(text.has_value());
        return text ? decodeSaveFile(*text, true).value_or(Save{}) : Save{};
    }

    void runFor(double seconds) {
        engine.runFor(seconds);
        HttpClient::instance().poll();
    }
    // Frames rather than game time where the game may be paused.
    void runFrames(int frames) {
        engine.runFrames(frames);
        HttpClient::instance().poll();
    }
    // Steps until `done` holds; false after `maxFrames` frames.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.step();
        }
        // Asked once more after the last step, so a condition met on the final frame still counts.
        // One that holds from the start costs no step.
        return done();
    }

    // The active button `name` under the active object `under` (anywhere when null).
    Button* button(const std::string& name, GameObject* under = nullptr) {
        for (Button* b : engine.findObjectsOfType<Button>()) {
            // Several menus have a button of the same name, such as "BackToMenu", so hidden ones
            // are skipped and the caller can narrow the search to one menu. With no match the
            // result is null, which click() reports as a failure.
            if (b->gameObject().name() != name || !b->gameObject().activeInHierarchy()) continue;
            if (!under || b->transform().isChildOf(under->transform())) return b;
        }
        return nullptr;
    }
    // A left click at the button's centre, through the engine's input like a player's; it fails
    // when something else lies over the button there.
    void click(Button* target) {
        ASSERT_NE(target, nullptr);
        Vec2 point = target->gameObject().component<RectTransform>()->screenRect().center();
        GameObject* hit = engine.system<EventRouter>().raycast(point);
        // The ray may hit a child of the button, such as its label, so the button is looked for
        // upwards from the object hit.
        ASSERT_TRUE(hit && hit->componentInParent<Button>() == target) << target->gameObject().name() << " is covered";
        Input& input = engine.system<Input>();
        input.feed(InputEvent::mouseMove(point));
        input.feed(InputEvent::mouseDown(0, point));
        engine.step();
        // The release comes a frame after the press, so the engine sees the button held before it
        // is let go.
        input.feed(InputEvent::mouseUp(0, point));
        engine.step();
    }
    void tap(Key key) {
        Input& input = engine.system<Input>();
        input.feed(InputEvent::keyDown(key));
        engine.step();
        input.feed(InputEvent::keyUp(key));
        engine.step();
    }
    // The scene's name alone is not enough: the arena's manager must be gone too.
    bool atMenu() { return engine.activeScene().name() == "Menu" && !GameManager::instance; }

    // Needs a stored profile with enough coins before it is called, as it starts by loading the
    // first scene. It leaves the training room again, so the menu's Play button can be clicked
    // next.
    void buyMaxHpTalent() {
        engine.loadScene(0);
        runFor(0.5);
        click(button("TrainingRoomButton"));
        runFor(0.3);
        GameObject* card = engine.find("Item_max_hp");
        ASSERT_NE(card, nullptr);
        click(button("Learn", card));
        runFor(0.3);
        click(button("Back", engine.find("TrainingRoom")));
    }

    void dieAndGoBack() {
        Player& player = *GameManager::instance->player;
        // The condition itself deals the blow, so it is repeated each frame until one lands and
        // the player is dead.
        ASSERT_TRUE(stepUntil([&] {
            Damag hit;
            hit.damageAmount = 1000000;
            player.ReceiveDamage(hit);
            return !player.isAlive;
        }));
        runFrames(90);  // the death menu shows
        GameObject* deathMenu = engine.find("DeathMenu");
        ASSERT_NE(deathMenu, nullptr);
        click(button("BackToMenu", deathMenu));
    }
    // Escape opens the pause menu, an object that shares its name with the menu scene. Leaving an
    // unfinished level asks for confirmation, so a second click is needed.
    void leaveTheRunningLevel() {
        tap(Key::Escape);
        GameObject* pauseMenu = engine.find("Menu");
        ASSERT_NE(pauseMenu, nullptr);
        click(button("BackToMenu", pauseMenu));
        GameObject* dialog = engine.find("LevelNotFinishedDialog");
        ASSERT_NE(dialog, nullptr);
        click(dialog->component<ConfirmDialog>()->confirmButton.get());
    }
    void finishThroughThePortal() {
        GameManager& game = *GameManager::instance;
        game.LevelFinished();
        // The portal may be unset or still hidden, so both are checked before the player is moved
        // onto it.
        ASSERT_TRUE(stepUntil([&] { return game.scene().levelFinishedPortal && game.scene().levelFinishedPortal->activeInHierarchy(); }));
        game.player->transform().position(game.scene().levelFinishedPortal->transform().position());
        // This wait asks only the engine, so it does not rely on the manager outliving the arena.
        ASSERT_TRUE(stepUntil([&] { return engine.activeScene().name() == "Win"; }));
        runFrames(30);
        click(button("BackToMenu"));
    }
};

TEST_F(ProfileKeptTest, ATalentAndTheStoredCoinsOutliveEveryWayOutOfARun) {
    struct Case {
        const char* what;
        WayOut way;
        float ratio;
    };
    const Case cases[] = {
        {"death menu", WayOut::DeathMenu, 0.5f},
        {"leaving the running level", WayOut::LeaveRunningLevel, 0.3f},
        {"the portal", WayOut::Portal, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save seeded;
        seeded.pesos = 120;
        seeded.levelsFinished = {2};  // from another game: a run must keep it
        // Each case starts again from this profile, so coins and talents from the case before do
        // not leak in. It is written before the menu loads.
        storeProfile(seeded);

        buyMaxHpTalent();
        Save bought = storedProfile();
        ASSERT_EQ(bought.talentSkills.size(), 1u);
        ASSERT_LT(bought.pesos, 120);

        click(button("Play"));
        ASSERT_TRUE(stepUntil([] { return GameManager::instance && GameManager::instance->player; }));
        runFor(3);
        GameManager& game = *GameManager::instance;
        const Player& player = *game.player;
        // Shows that the talent reached the player in the arena and not just the file.
        EXPECT_TRUE(std::any_of(player.skills.begin(), player.skills.end(),
                                [](const Skill& s) { return s.isTalent && s.skillName == "max_hp"; }));
        // An odd count, so the rounding up of the share shows.
        game.pesos(game.pesos() + 7);
        // Read back after the addition, because the run may already have earned coins of its own.
        const int runCoins = game.pesos();

        switch (c.way) {
            case WayOut::DeathMenu: dieAndGoBack(); break;
            case WayOut::LeaveRunningLevel: leaveTheRunningLevel(); break;
            case WayOut::Portal: finishThroughThePortal(); break;
        }
        ASSERT_TRUE(stepUntil([this] { return atMenu(); })) << engine.activeScene().name();
        // A few more frames at the menu before the file is read.
        runFrames(30);

        Save after = storedProfile();
        // With 7 coins in the run, death credits ceil(3.5) = 4, leaving credits ceil(2.1) = 3 and
        // the portal all 7, on top of what the purchase left.
        EXPECT_EQ(after.pesos, bought.pesos + static_cast<int>(std::ceil(static_cast<float>(runCoins) * c.ratio)))
            << runCoins << " coins in the run";
        ASSERT_EQ(after.talentSkills.size(), 1u);
        // Compared as JSON text, so a change in any field written there shows up.
        EXPECT_EQ(toJsonText(after.talentSkills[0]), toJsonText(bought.talentSkills[0]));
        // Even the portal, which finishes the level, must leave this list as it was seeded.
        EXPECT_EQ(after.levelsFinished, std::vector<int>{2});
        EXPECT_EQ(after.experience, 0);
        EXPECT_EQ(after.WeaponLevel, 0);
    }
}

}  // namespace

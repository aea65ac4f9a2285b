// The arena interface in a small scene: the game manager, the interface, a save manager and a
// player, built in the arena scene's order, with stand-ins for the start menu and the arena.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/arena/ArenaHud.h"
#include "content/arena/EndScenes.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/TempDataFolder.h"
#include "ui/AudioManager.h"
#include "ui/SkillButton.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

// `data` is declared before `engine`, so it is built first and destroyed last, and the data folder
// outlives whatever the engine runs. The raw pointers refer to components owned by the engine:
// they dangle once their run ends, until the next build() sets them again.
struct ArenaHudTest : ::testing::Test {
    testsupport::TempDataFolder data;
    Engine engine;
    LogCapture log;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    SaveManager* saves = nullptr;
    Player* player = nullptr;

    ArenaHudTest() {
        engine.addScene("Menu", [](Engine& e) { e.createObject("menu"); });
        engine.addScene("Level", [](Engine& e) { e.createObject("level"); });
        engine.addScene("GameOver", [](Engine& e) { content::buildGameOverScene(e); });
        engine.addScene("Win", [](Engine& e) { content::buildWinScene(e); });
    }
    // A fresh run in the current scene; cases that build several end theirs by going to the menu.
    void build(bool mobile = false) {
        // Settings are shared by the whole process, so values from an earlier build are cleared
        // first. A case that needs its own settings must therefore set them after build().
        Settings::reset();
        // Requests that do not ask the networking switch would still go no further than this
        // machine.
        Settings::set("server", "http://127.0.0.1:1");
        // The manager is configured as it is made, before any frame runs, so that it never runs a
        // frame with networking on or with the wrong device kind.
        Template manager{"GameManager", [mobile](GameObject& o) {
                             auto& g = o.addComponent<GameManager>();
                             // Short steps: 5 points fill half of the first level and 10 complete
                             // it.
                             g.progress().xpTable = {10, 20, 30};
                             g.networkingEnabled = false;
                             g.isMobile = mobile;
                         }};
        game = engine.instantiate(manager).component<GameManager>();
        ui = &content::buildArenaHud(engine);
        game->UIManager = ui;
        saves = &engine.createObject("SaveManager").addComponent<SaveManager>();
        saves->incrementCoin = true;
        game->SaveManager = saves;
        player = &engine.createObject("Player").addComponent<Player>();
        game->player = player;
        // Lets the new components run their first frames before a case touches them.
        engine.runFrames(2);
    }
    // Runs after failed assertions too. An error logged anywhere in a case fails it, even when its
    // own checks pass, and the reset keeps the server and advert settings out of the next test.
    void TearDown() override {
        EXPECT_EQ(log.errors(), 0);
        Settings::reset();
    }

    // Paths start below the interface's canvas, so `ui` must be alive. The end scenes have
    // canvases of their own and are searched through the engine instead.
    GameObject* widget(std::string_view path) const {
        Transform* t = ui->gameObject().transform().find(std::string("HudCanvas/").append(path));
        return t ? &t->gameObject() : nullptr;
    }
    // A missing object or label gives a marker with its path, so a comparison fails with a
    // readable message instead of crashing.
    std::string text(std::string_view path) const {
        GameObject* o = widget(path);
        auto* label = o ? o->component<TextLabel>() : nullptr;
        return label ? label->text() : "<missing " + std::string(path) + ">";
    }
    // Takes hidden parents into account. A missing widget reads as not shown, just like a hidden
    // one.
    bool shown(std::string_view path) const {
        GameObject* o = widget(path);
        return o && o->activeInHierarchy();
    }
    // Calls the button directly, without a pointer event. The assertion leaves only this helper;
    // the calling test goes on.
    void click(std::string_view path) {
        GameObject* o = widget(path);
        ASSERT_TRUE(o) << path;
        o->component<Button>()->click();
    }
    void press(Key key) {
        auto& input = engine.system<Input>();
        input.feed(InputEvent::keyDown(key));
        // The key has to be down for a whole frame; fed together, press and release would fall
        // into the same one.
        engine.step();
        input.feed(InputEvent::keyUp(key));
        engine.runFrames(2);  // the menu page follows its animator one frame later
    }
    // A count rather than a yes or no, so a sound started twice is noticed.
    static int playing(const std::string& clip) {
        int n = 0;
        for (AudioSource* s : AudioManager::audioSources)
            if (s->isPlaying() && s->clipName() == clip) ++n;
        return n;
    }
    // A missing or undecodable file gives a default Save, so callers see default values rather
    // than a failure to read.
    static Save storedProfile() {
        auto file = readFile(dataFolder() / "log.txt");
        return file ? decodeSaveFile(*file, true).value_or(Save{}) : Save{};
    }
};

TEST_F(ArenaHudTest, TheHudFollowsTheRun) {
    build();
    const std::string status = "CharacterHUD/StatusPanel/";
    const std::string counters = "CharacterHUD/CounterPanel/";
    // The cases share one run and build on each other; the bar checks after the loop rely on the
    // hit points and experience set here.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string label, expected;
    };
    const Case cases[] = {
        {"hit points",
         [&] {
             player->maxHitPoint(50);
             player->hitPoint(35);
         },
         status + "HealthBar/Text", "35/50"},
        {"experience", [&] { game->GrantXP(5); }, status + "Level", "1"},
        {"coins", [&] { game->pesos(7); }, counters + "Coins", "7"},
        {"kills", [&] { game->killCount(3); }, counters + "Kills", "3"},
        {"the timer", [&] { engine.runFor(61.05); }, "CharacterHUD/TimerPanel/TimerText", "01:01"},
    };
    // No frame runs between a change and the reading of its label, so the setters must refresh the
    // interface themselves. Only the timer case advances the engine: 61.05 s shows as 01:01, the
    // extra 0.05 keeping it clear of the change of second.
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(text(c.label), c.expected) << c.what;
    }
    // 35 of 50 hit points: the fill is scaled to 0.7 of its width.
    EXPECT_FLOAT_EQ(widget(status + "HealthBar/Fill")->transform().localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(widget(status + "XpBar/Fill")->transform().localScale().x, 0.5f);  // 5 of the first 10
    EXPECT_EQ(AudioManager::audioBGM->clipName(), "music");
    EXPECT_TRUE(AudioManager::audioBGM->isPlaying());
    EXPECT_TRUE(AudioManager::audioBGM->loop());
}

TEST_F(ArenaHudTest, ALevelUpOffersThreeSkillsAndAClickLearnsOne) {
    build();
    game->GrantXP(10);
    engine.runFrames(70);  // the panel opens 1 s after the level-up and stops the game
    ASSERT_TRUE(shown("ChooseSkillPanel"));
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    EXPECT_EQ(playing("levelup"), 1);
    std::vector<SkillButton*> offers;
    // Children without a SkillButton are passed over, so other parts of the panel do not count as
    // offers.
    for (Transform* c : widget("ChooseSkillPanel")->transform().children())
        if (auto* b = c->gameObject().component<SkillButton>()) offers.push_back(b);
    ASSERT_EQ(offers.size(), 3u);
    for (SkillButton* b : offers) EXPECT_FALSE(b->title->text().empty());
    // Copied before the click, which closes the panel.
    const std::string chosen = offers[1]->title->text();

    // Growth is measured, so skills the player starts with do not matter.
    const size_t before = player->skills.size();
    offers[1]->gameObject().component<Button>()->click();
    engine.step();
    ASSERT_EQ(player->skills.size(), before + 1);
    // The display name of a levelled skill includes its level, so the learnt record must match the
    // offer in level as well as in kind.
    EXPECT_EQ(player->skills.back().skillDisplayName(), chosen);
    EXPECT_FALSE(shown("ChooseSkillPanel"));
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(ArenaHudTest, TheDeathMenuOffersTheAdvertReviveWhileRevivesLastAndRestartsTheArena) {
    // The two ends of the limit of two revives: with 0 used the label reads 2 and the advert
    // button works, with 2 used it reads 0 and the button is disabled.
    for (int revivesUsed : {0, 2}) {
        SCOPED_TRACE(testing::Message() << revivesUsed << " revives used");
        build();
        // Set before the death, so that the menu finds the count when it opens.
        game->revives().currentReviveTimes = revivesUsed;
        player->Death(false);
        engine.step();
        ASSERT_TRUE(shown("DeathMenu"));
        EXPECT_EQ(engine.time().timeScale(), 0.f);
        EXPECT_EQ(text("DeathMenu/Frame/RemainingRevives"), std::to_string(2 - revivesUsed));
        EXPECT_EQ(text("DeathMenu/Frame/SurviveTime"), "00:00");
        EXPECT_EQ(widget("DeathMenu/Frame/ReviveByAdvert")->component<Button>()->interactable(), revivesUsed < 2);
        click("DeathMenu/Frame/Restart");
        engine.step();
        EXPECT_EQ(engine.activeScene().name(), "Level");  // the run, its manager and interface are gone
        EXPECT_EQ(engine.time().timeScale(), 1.f);
    }
}

TEST_F(ArenaHudTest, AWatchedAdvertRevivesAndWithoutOneTheDialogSaysSo) {
    build();
    // Set after build(), which clears the settings, and before the advert coordinator is created.
    Settings::set("ads.local.delay", "0.2");
    Settings::set("ads.local.length", "0.5");
    player->Death(false);
    engine.step();
    click("DeathMenu/Frame/ReviveByAdvert");  // no advert coordinator in this scene
    engine.step();
    EXPECT_TRUE(shown("AdsNotWorkingDialog"));
    EXPECT_TRUE(shown("DeathMenu"));
    click("AdsNotWorkingDialog/Panel/Confirm");

    // The death menu still holds game time at 0, so the advert can load and finish only on a clock
    // that ignores the time scale. The delay and length add up to 0.7 s, which each run of 60
    // frames has to cover.
    engine.createObject("AdsManager").addComponent<RewardedAdsInitializer>();
    engine.runFrames(60);
    ASSERT_TRUE(RewardedAdsInitializer::instance->adsReady);
    click("DeathMenu/Frame/ReviveByAdvert");
    ASSERT_TRUE(engine.system<LocalAdNetwork>().playing());
    engine.runFrames(60);
    EXPECT_TRUE(player->isAlive);
    EXPECT_FALSE(shown("DeathMenu"));
    // One of the two revives has been spent.
    EXPECT_EQ(game->revives().remainingReviveCount(), 1);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(ArenaHudTest, EscapePausesAndResumesAndTheMenuLeadsBackWithTheCoinsCredited) {
    build();
    player->maxHitPoint(50);
    player->hitPoint(35);
    press(Key::Escape);
    EXPECT_TRUE(ui->isMenuShowing);
    EXPECT_TRUE(shown("Menu/Panel"));
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    // The menu page writes a space before the slash, unlike the health bar's label.
    EXPECT_EQ(text("Menu/Panel/Page/HitpointText"), "35 /50");
    press(Key::Escape);
    EXPECT_FALSE(shown("Menu/Panel"));
    EXPECT_EQ(engine.time().timeScale(), 1.f);

    game->pesos(7);
    press(Key::Escape);
    click("Menu/Panel/Page/BackToMenu");
    ASSERT_TRUE(shown("LevelNotFinishedDialog"));
    click("LevelNotFinishedDialog/Panel/Confirm");
    engine.step();
    EXPECT_TRUE(engine.find("menu"));
    // A fraction of a coin is rounded up in the player's favour: 3.5 would be stored as 4.
    // Comparing with the reward alone works because the profile held no coins before.
    EXPECT_EQ(storedProfile().pesos, static_cast<int>(std::ceil(7 * content::kPauseMenuRewardRatio)));
    EXPECT_EQ(GameManager::instance, nullptr);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(ArenaHudTest, OnPhonesTheTouchPadDrivesThePlayer) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "phone" : "desktop");
        build(mobile);
        // The widget, the manager's reference and the player's joystick must agree; a visible pad
        // that the player does not read would be useless.
        EXPECT_EQ(shown("TouchPad"), mobile);
        EXPECT_EQ(static_cast<bool>(game->scene().touchPad), mobile);
        EXPECT_EQ(static_cast<bool>(player->joyStick), mobile);
        if (mobile) {
            ui->toggleMenu();
            EXPECT_FALSE(shown("TouchPad"));
            ui->toggleMenu();
            EXPECT_TRUE(shown("TouchPad"));
        }
        // Ends this run, so the next pass can build its own.
        game->BackToMainMenu(0);
        engine.step();
    }
}

TEST_F(ArenaHudTest, EndScenesShowTheRunAndLeadBackToTheMenu) {
    for (bool fromARun : {false, true})
        for (const char* scene : {"Win", "GameOver"}) {
            SCOPED_TRACE(testing::Message() << scene << (fromARun ? " after a run" : " alone"));
            // A run is built even for the "alone" passes, which then leave it, so the end scene
            // opens with no manager left to read from.
            build();
            if (fromARun) game->killCount(12);
            else game->BackToMainMenu(0);
            engine.step();
            engine.loadScene(scene);
            engine.step();
            GameObject* canvas = engine.find(scene);
            ASSERT_TRUE(canvas);
            Transform* kills = canvas->transform().find("击杀");
            // The kills label exists only when there is a run to report.
            EXPECT_EQ(kills != nullptr, fromARun);
            if (kills) {
                EXPECT_EQ(kills->gameObject().component<TextLabel>()->text(), "12");
            }
            if (fromARun) {
                // `ui` may be read only here: after a run the interface survives the scene change,
                // while in the other passes it has gone with its run.
                EXPECT_FALSE(ui->gameObject().activeSelf());  // the kept interface is hidden
            }
            canvas->transform().find("BackToMenu")->gameObject().component<Button>()->click();
            engine.step();
            EXPECT_TRUE(engine.find("menu"));
            // Leaving an end scene must also remove the manager kept from the run, or the next run
            // would find it.
            EXPECT_EQ(GameManager::instance, nullptr);
        }
}

}  // namespace

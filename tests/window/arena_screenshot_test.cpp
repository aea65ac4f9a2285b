// The arena after ten seconds of a standing player, drawn offscreen: the player in the middle,
// enemies around, and the HUD's labels drawn where the interface put them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "enemies/Enemy.h"
#include "PictureChecks.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"
#include "ui/UIManager.h"

using namespace minicade;
using namespace minicade::testsupport;

namespace {

// Each test runs the "Level" scene without a player at the controls, has renderOffscreen draw it
// into a 1280 by 720 texture, and judges the result by counting pixels. Sprites are proved by
// difference, drawing again with them hidden; labels and screens are proved by colour, counted
// inside the rectangle their RectTransform reports. The scene must be loaded and standStill run
// before a test reads GameManager::instance. Drawing also advances the game, so two pictures of
// one test are never the same moment.
constexpr Vec2i kPictureSize{1280, 720};


// Only the drawing is switched off: the object stays active and its scripts go on running. Passing
// true enables each renderer found, whatever its state was before.
void showRenderers(GameObject& o, bool on) {
    for (SpriteRenderer* r : o.componentsInChildren<SpriteRenderer>(true)) r->enabled(on);
}

// Members are built in the order written and destroyed in reverse, so the engine goes first, while
// the temporary data folder and the offline settings are still in place.
struct ArenaScreenshot : ::testing::Test {
    std::filesystem::path pictures = pictureFolder();  // read before the data folder moves
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;

    void SetUp() override {
        // The scenes have to be registered before loadScene can find "Level" by name. A failed
        // ASSERT here keeps the test body from running.
        content::addBuildList(engine);
        ASSERT_TRUE(engine.loadScene("Level"));
        engine.step();
    }

    // Ten seconds of game time with nobody at the controls; a level-up offer is taken so that
    // the panel does not hold the game.
    void standStill(double seconds) {
        // The frame bound ends the loop if game time stops advancing, for instance while a panel
        // holds the time scale at 0. At 60 frames a second, ten seconds need about 600 steps, so
        // 4000 leaves ample room.
        for (int frame = 0; frame < 4000 && engine.time().time() < seconds; ++frame) {
            engine.step();
            UIManager* ui = UIManager::of(GameManager::instance);
            if (ui && ui->chooseSkillPanel && ui->chooseSkillPanel->activeSelf())
                if (Button* offer = ui->chooseSkillPanel->componentInChildren<Button>()) offer->click();
        }
    }

    // A path that isn't found gives an empty rectangle. No pixel centre lies in it, so the colour
    // count is 0 and the check fails with a message instead of a crash.
    Rect labelRect(UIManager& ui, const char* path) {
        Transform* t = ui.gameObject().transform().find(std::string("HudCanvas/") + path);
        return t ? t->gameObject().component<RectTransform>()->screenRect() : Rect{};
    }
};

TEST_F(ArenaScreenshot, PlayerInTheMiddleEnemiesAroundAndTheHudLabelled) {
    standStill(10);
    // Tells whether standStill reached its time or ran out of frames. The small tolerance allows
    // for rounding in the summed frame times.
    ASSERT_GE(engine.time().time(), 10 - 1e-6);
    GameManager* game = GameManager::instance;
    ASSERT_TRUE(game && game->player && game->UIManager);
    Player& player = *game->player;

    auto picture = window::renderOffscreen(engine, 1, kPictureSize);
    ASSERT_TRUE(picture);
    // Saved before the checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(window::savePng(*picture, pictures / "arena.png"));

    // The player: what changes near the screen's centre when its sprites are hidden.
    Camera* camera = Camera::main(engine);
    ASSERT_TRUE(camera);
    Vec3 at = camera->worldToScreenPoint(player.transform().position());
    // The centre is (640, 360), so the player may stand anywhere from 560 to 720 across and 280 to
    // 440 up: the camera may lag or lead a little.
    EXPECT_NEAR(at.x, kPictureSize.x / 2.f, 80);
    EXPECT_NEAR(at.y, kPictureSize.y / 2.f, 80);
    // The sprites are hidden for this one drawing and restored before any check can leave the
    // test.
    showRenderers(player.gameObject(), false);
    auto withoutPlayer = window::renderOffscreen(engine, 1, kPictureSize);
    showRenderers(player.gameObject(), true);
    ASSERT_TRUE(withoutPlayer);
    // The square is 80 by 80 pixels, 6400 in all, of which more than 150 must change. The margin
    // matters because a frame passes between the drawings, and anything that moved in it counts as
    // well.
    EXPECT_GT(differingPixels(*picture, *withoutPlayer, around({at.x, at.y}, 40)), 150) << "the player's sprite";

    // Enemies on the screen, and their pixels where they stand.
    std::vector<main::Enemy*> seen;
    for (main::Enemy* e : engine.findObjectsOfType<main::Enemy>()) {
        Vec3 p = camera->worldToScreenPoint(e->transform().position());
        // The 40 pixel margin keeps the 60 by 60 square examined below wholly inside the picture.
        if (p.x > 40 && p.x < kPictureSize.x - 40 && p.y > 40 && p.y < kPictureSize.y - 40) seen.push_back(e);
    }
    ASSERT_FALSE(seen.empty()) << "no enemy on the screen after ten seconds";
    // These stay hidden for the rest of the test; the label checks further down read the first
    // picture, which still has them.
    for (main::Enemy* e : seen) showRenderers(e->gameObject(), false);
    auto withoutEnemies = window::renderOffscreen(engine, 1, kPictureSize);
    ASSERT_TRUE(withoutEnemies);
    int enemyPixels = 0;
    for (main::Enemy* e : seen) {
        Vec3 p = camera->worldToScreenPoint(e->transform().position());
        // The count is a sum over the enemies, so one clearly drawn enemy can be enough, and a
        // pixel where two squares overlap counts twice.
        enemyPixels += differingPixels(*picture, *withoutEnemies, around({p.x, p.y}, 30));
    }
    EXPECT_GT(enemyPixels, 50) << seen.size() << " enemies on the screen";

    // The HUD's Chinese labels, in their gold, inside their rectangles.
    auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b > 0.35f && c.b < 0.6f; };
    UIManager& ui = *UIManager::of(game);
    for (const char* label : {"CharacterHUD/StatusPanel/HpLabel", "CharacterHUD/StatusPanel/LevelLabel",
                              "CharacterHUD/TimerPanel/TimerLabel", "CharacterHUD/CounterPanel/CoinsLabel",
                              "CharacterHUD/CounterPanel/KillsLabel"}) {
        Rect r = labelRect(ui, label);
        EXPECT_GT(matchingPixels(*picture, r, gold), 40) << label;
    }
    // The timer's white digits say ten seconds.
    Rect timer = labelRect(ui, "CharacterHUD/TimerPanel/TimerText");
    // Gold can't pass for white here, since its blue stays below 0.6.
    EXPECT_GT(matchingPixels(*picture, timer, [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }), 40);
}

TEST_F(ArenaScreenshot, TheScreensDrawOverTheArena) {
    standStill(2);
    GameManager& game = *GameManager::instance;
    UIManager& ui = *UIManager::of(&game);
    auto& input = engine.system<Input>();
    // Press and release get a step each, so that the next call is a new press and not a key still
    // held. The same key opens and closes the menu.
    auto escape = [&] {
        input.feed(InputEvent::keyDown(Key::Escape));
        engine.step();
        input.feed(InputEvent::keyUp(Key::Escape));
        engine.step();
    };
    auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b > 0.35f && c.b < 0.6f; };
    auto red = [](Color c) { return c.r > 0.75f && c.g < 0.35f && c.b < 0.4f; };
    struct Case {
        const char* picture;
        std::function<void()> open, close;
        const char* title;
        std::function<bool(Color)> titleColour;
    };
    const Case cases[] = {
        {"arena_menu.png", escape, escape, "Menu/Panel/Page/Title", gold},
        {"arena_levelup.png",
         [&] {
             // Grants exactly what is missing: if the level needs 100 and 30 are held, 70 are
             // given. The panel may take some steps to appear, hence the bounded wait.
             game.GrantXP(game.progress().GetXPToLevel(game.GetCurrentLevel()) - game.progress().experience);
             for (int i = 0; i < 120 && !ui.chooseSkillPanel->activeSelf(); ++i) engine.step();
         },
         [&] { ui.chooseSkillPanel->componentInChildren<Button>()->click(); }, "ChooseSkillPanel/LevelUpText", gold},
        {"arena_death.png", [&] { game.player->Death(false); }, [&] { game.Respawn(); }, "DeathMenu/Frame/Title", red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The cases share one running game, so each must close its screen before the next one
        // opens. Time has to stand at 0 while the screen is up and be back at 1 two frames after
        // it closes.
        c.open();
        auto picture = window::renderOffscreen(engine, 2, kPictureSize);
        ASSERT_TRUE(picture);
        window::savePng(*picture, pictures / c.picture);
        EXPECT_EQ(engine.time().timeScale(), 0.f);
        EXPECT_GT(matchingPixels(*picture, labelRect(ui, c.title), c.titleColour), 100);
        c.close();
        engine.runFrames(2);
        EXPECT_EQ(engine.time().timeScale(), 1.f);
    }
}

TEST_F(ArenaScreenshot, TheWinSceneShowsTheRunInPlaceOfTheArena) {
    standStill(1);
    engine.loadScene("Win");
    auto picture = window::renderOffscreen(engine, 2, kPictureSize);
    ASSERT_TRUE(picture);
    window::savePng(*picture, pictures / "win.png");
    GameObject* canvas = engine.find("Win");
    ASSERT_TRUE(canvas);
    // Nothing is checked for null here: the name must be a child of the canvas and carry a
    // RectTransform.
    auto rectOf = [&](const char* name) { return canvas->transform().find(name)->gameObject().component<RectTransform>()->screenRect(); };
    auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b > 0.35f && c.b < 0.6f; };
    EXPECT_GT(matchingPixels(*picture, rectOf("Title"), gold), 500);
    EXPECT_GT(matchingPixels(*picture, rectOf("击杀Label"), gold), 40);  // the kept run's figures
    // The kept arena is hidden: nothing but the scene's own dark backdrop in the HUD's corner.
    EXPECT_EQ(matchingPixels(*picture, {1000, 560, 280, 160}, [](Color c) { return c.r + c.g + c.b > 0.5f; }), 0);
}

}  // namespace

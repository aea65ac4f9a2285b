// The start menu as the hub, drawn offscreen: the background and the title, one button for each
// game in the build list (each opens its game), the training room, the balance, the version, the
// quit button, and the contact line only when a group is configured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "content/hub/BuildList.h"
#include "content/hub/StartHub.h"
#include "content/hub/StartScene.h"
#include "services/SaveManager.h"
#include "PictureChecks.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"

using namespace minicade;
using namespace minicade::testsupport;

namespace {

// The tests register scenes, open "Menu" and look up its elements by name under the "StartMenu"
// canvas, then click buttons and see which scene is active. Settings and saved data are written
// before the menu is opened, so that they are there when it is built. The lookups build on each
// other: hub finds the object, and shown and text turn a missing one into a plain value a check
// can report. Every test has its own engine, data folder and log capture.
struct StartHubTest : ::testing::Test {
    std::filesystem::path pictures = pictureFolder();  // read before the data folder moves
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;
    LogCapture log;


    // A failed ASSERT leaves only this helper, not the test that called it; the checks after it
    // then find the failure's effects.
    void openMenu() {
        ASSERT_TRUE(engine.loadScene("Menu"));
        engine.runFrames(2);
    }
    // Gives null both when the canvas isn't there and when the name isn't found under it. The name
    // may be a path, such as "CoinPanel/CoinText".
    GameObject* hub(const std::string& name) const {
        GameObject* canvas = engine.find("StartMenu");
        Transform* t = canvas ? canvas->transform().find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // False for a missing object as well as for a hidden one; to tell them apart, ask hub.
    bool shown(const std::string& name) const {
        GameObject* o = hub(name);
        return o && o->activeInHierarchy();
    }
    // A missing label comes back as a marker with its name in it, so a failed comparison says what
    // was missing.
    std::string text(const std::string& name) const {
        GameObject* o = hub(name);
        auto* label = o ? o->component<TextLabel>() : nullptr;
        return label ? label->text() : "<missing " + name + ">";
    }
};

TEST_F(StartHubTest, EveryGameOfTheBuildListHasAButtonThatOpensIt) {
    content::addBuildList(engine);
    openMenu();
    int games = 0;
    for (const content::HubGame& game : content::hubGames()) {
        const std::string button(game.button), scene(game.scene);
        SCOPED_TRACE(scene);
        // For a scene that isn't registered the button must not exist at all; being hidden isn't
        // enough.
        if (engine.sceneIndex(scene) < 0) {
            EXPECT_EQ(hub(button), nullptr) << "a button for a game the build does not hold";
            continue;
        }
        ++games;
        ASSERT_TRUE(shown(button));
        hub(button)->component<Button>()->click();
        engine.runFrames(2);
        EXPECT_EQ(engine.activeScene().name(), scene);
        // The click left the menu for the game's scene, so the menu is loaded again before the
        // next button is looked up.
        openMenu();
    }
    EXPECT_GE(games, 1) << "the arena at least";
    EXPECT_TRUE(shown("TrainingRoomButton"));
}

// A build list with another set of games shows exactly those.
TEST_F(StartHubTest, OnlyTheRegisteredGamesAreOffered) {
    // Registers two scenes by hand in place of the build list, so of all the hub's games only
    // "Ruler" has a scene to open.
    engine.addScene("Menu", [](Engine& e) { content::buildStartScene(e); });
    engine.addScene("Ruler", [](Engine& e) { e.createObject("ruler"); });
    openMenu();
    std::set<std::string> offered;
    for (const content::HubGame& game : content::hubGames())
        if (shown(std::string(game.button))) offered.insert(std::string(game.scene));
    EXPECT_EQ(offered, (std::set<std::string>{"Ruler"}));
    hub("PlayRuler")->component<Button>()->click();
    engine.runFrames(2);
    EXPECT_TRUE(engine.find("ruler"));
}

TEST_F(StartHubTest, TheHubShowsTheBalanceTheVersionAndTheWayOut) {
    Settings::set("app.version", "2.3.4");
    {
        // A short-lived SaveManager writes a profile with 120 pesos, then is destroyed, with a
        // step run after it, before the menu opens. The menu's figure therefore has to come from
        // the saved data.
        auto& seed = engine.createObject("seed").addComponent<SaveManager>();
        Save profile;
        profile.pesos = 120;
        seed.SaveGame(profile);
        engine.destroy(seed.gameObject());
        engine.step();
    }
    content::addBuildList(engine);
    openMenu();
    EXPECT_EQ(text("CoinPanel/CoinText"), "120");
    EXPECT_NE(text("VersionText").find("2.3.4"), std::string::npos);
    EXPECT_FALSE(shown("ContactText")) << "no group is configured";
    ASSERT_TRUE(shown("QuitButton"));

    auto picture = window::renderOffscreen(engine, 2, {1280, 720});
    ASSERT_TRUE(picture);
    window::savePng(*picture, pictures / "hub.png");
    // A drawn background: many colours over the sky and the ground, no black screen.
    std::set<uint32_t> colours;
    int dark = 0;
    // Samples one pixel in 12 each way: 60 rows of 107, 6420 in all.
    for (int y = 0; y < 720; y += 12)
        for (int x = 0; x < 1280; x += 12) {
            Color c = picture->getPixel(x, y);
            // Packs each channel into 6 bits, so nearly equal shades count as one colour. For (1,
            // 0.5, 0) the parts are 63, 31 and 0, which gives 63 * 4096 + 31 * 64 = 260032.
            colours.insert((uint32_t(c.r * 63) << 12) | (uint32_t(c.g * 63) << 6) | uint32_t(c.b * 63));
            if (c.r + c.g + c.b < 0.02f) ++dark;
        }
    EXPECT_GT(colours.size(), 40u);
    // Fewer than 50 of the 6420 samples may be almost black, under one in a hundred.
    EXPECT_LT(dark, 50);
    auto gold = [](Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b > 0.35f && c.b < 0.6f; };
    EXPECT_GT(matchingPixels(*picture, hub("Title")->component<RectTransform>()->screenRect(), gold), 500);

    hub("QuitButton")->component<Button>()->click();
    // The click only raises a request, which the test can read while the engine is still there.
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(log.errors(), 0);
}

TEST_F(StartHubTest, TheContactLineShowsWithAGroup) {
    // Set before the menu is opened; the test above, which sets no group, expects the line to be
    // hidden.
    Settings::set("contact.group", "777");
    content::addBuildList(engine);
    openMenu();
    ASSERT_TRUE(shown("ContactText"));
    EXPECT_EQ(text("ContactText"), "TapTap 玩家交流群：777");
}

}  // namespace

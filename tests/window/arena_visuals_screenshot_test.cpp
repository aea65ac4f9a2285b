// The arena's map, a gold weapon and the portal's transition, drawn offscreen as a player sees
// them; the pictures are kept beside the other window pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "PictureChecks.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "props/Teleporter.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"
#include "ui/UIManager.h"

using namespace minicade;
using namespace minicade::testsupport;

namespace {

// Each test brings about a state by moving the player onto a prop and stepping until the interface
// answers, then draws a 1280 by 720 picture and counts coloured pixels inside the elements'
// rectangles. SetUp loads the scene and fetches the game pointer the tests and rectOf depend on.
// The waits are bounded, and a check after each one stops the test if the expected screen never
// came.
constexpr Vec2i kPictureSize{1280, 720};

// The band for blue is what sets gold apart: (1, 0.8, 0.45) passes, while white fails with blue at
// 1 and pure yellow with blue at 0.
bool gold(Color c) { return c.r > 0.85f && c.g > 0.7f && c.g < 0.92f && c.b > 0.35f && c.b < 0.6f; }

struct ArenaVisuals : ::testing::Test {
    std::filesystem::path pictures = pictureFolder();  // read before the data folder moves
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;
    GameManager* game = nullptr;

    void SetUp() override {
        content::addBuildList(engine);
        ASSERT_TRUE(engine.loadScene("Level"));
        engine.runFrames(2);
        game = GameManager::instance;
        ASSERT_TRUE(game && game->player && game->UIManager);
    }

    // An unknown path yields an empty rectangle, which matches no pixels, so the check on it
    // fails.
    Rect rectOf(const char* path) {
        Transform* t = game->UIManager->gameObject().transform().find(std::string("HudCanvas/") + path);
        return t ? t->gameObject().component<RectTransform>()->screenRect() : Rect{};
    }
};

TEST_F(ArenaVisuals, TheMapWithAVisitedTeleporterAndAGoldWeapon) {
    auto pads = engine.findObjectsOfType<Teleporter>();
    ASSERT_FALSE(pads.empty());
    // Standing on the pad is what opens the menu; no key is fed. The loop gives it up to 90 steps.
    game->player->transform().position(pads.front()->transform().position());
    for (int i = 0; i < 90 && !UIManager::of(game)->isMenuShowing; ++i) engine.step();
    ASSERT_TRUE(UIManager::of(game)->isMenuShowing);
    // The loop below ends only because UpgradeWeapon raises weaponLevel; it has no other bound.
    Weapon* weapon = game->weapon.get();
    while (weapon->weaponLevel < 6) weapon->UpgradeWeapon();
    auto picture = window::renderOffscreen(engine, 3, kPictureSize);
    ASSERT_TRUE(picture);
    window::savePng(*picture, pictures / "arena_map.png");
    EXPECT_GT(matchingPixels(*picture, rectOf("Menu/Panel/MapPanel/Title"), gold), 100);
    // The teleporter's cyan icon on the map.
    auto cyan = [](Color c) { return c.b > 0.85f && c.g > 0.75f && c.r < 0.4f; };
    EXPECT_GT(matchingPixels(*picture, rectOf("Menu/Panel/MapPanel/MapImage"), cyan), 10);
}

TEST_F(ArenaVisuals, ThePortalsTransitionCoversTheArenaWithItsCaptionAndBar) {
    GameObject* portal = game->scene().levelFinishedPortal.get();
    ASSERT_TRUE(portal);
    // The portal is switched on and given two frames before the player is put on it.
    portal->setActive(true);
    engine.runFrames(2);
    game->player->transform().position(portal->transform().position());
    // The canvas "SCUI" appears only once the transition has begun, so finding it marks the start.
    for (int i = 0; i < 120 && !engine.find("SCUI"); ++i) engine.step();
    GameObject* canvas = engine.find("SCUI");
    ASSERT_TRUE(canvas);
    // Lets the transition run on for 30 frames, so that its backdrop and caption are up when the
    // picture is taken.
    engine.runFrames(30);
    auto picture = window::renderOffscreen(engine, 1, kPictureSize);
    ASSERT_TRUE(picture);
    window::savePng(*picture, pictures / "portal_transition.png");
    Rect caption = canvas->transform().find("Caption")->gameObject().component<RectTransform>()->screenRect();
    EXPECT_GT(matchingPixels(*picture, caption, gold), 100);
    // The arena no longer shows: the screen is the transition's dark backdrop around the bar.
    EXPECT_LT(matchingPixels(*picture, {0, 0, 1280, 200}, [](Color c) { return c.r + c.g + c.b > 0.4f; }), 200);
}

}  // namespace

// A tile level drawn offscreen: the cards where the level puts them, a covered card darkened by
// its mask, a free card bright, and the slot bar below the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PictureChecks.h"
#include "content/tiles/TileScene.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Settings.h"
#include "tests/platform/TempDataFolder.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/Tile.h"

using namespace minicade;
using namespace minicade::testsupport;

namespace {

// Mean colour of the picture in a small square around a world point.
Color meanAround(const Texture& picture, const Camera& camera, Vec2 world, int half = 3) {
    Vec3 s = camera.worldToScreenPoint({world.x, world.y, 0});
    float r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = static_cast<int>(s.y) - half; y <= static_cast<int>(s.y) + half; ++y)
        for (int x = static_cast<int>(s.x) - half; x <= static_cast<int>(s.x) + half; ++x) {
            Color c = picture.getPixel(x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    return {r / n, g / n, b / n, 1};
}

float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

TEST(TileScreenshot, CoveredCardsAreDarkFreeCardsBrightAndTheBarIsBelow) {
    std::filesystem::path pictures = pictureFolder();
    testsupport::TempDataFolder data;
    Settings::reset();
    Settings::set("server", "http://127.0.0.1:1");
    Engine engine;
    content::TileSceneOptions options;
    // Line 0 lies half under line 1; line 2 stands free on the bottom layer.
    options.levels = {{"shot.txt", "0,0,0,0\n1,1,1,1\n6,0,0,2\n"}};
    options.networking = false;
    engine.addScene(content::kTileSceneName, [options](Engine& e) { content::buildTileScene(e, options); });
    engine.loadScene(0);
    engine.step();
    auto* game = ThreeTilesMatch::ThreeTilesMatchGameManager::Instance;
    ASSERT_NE(game, nullptr);
    game->startGame(0);
    std::vector<Ref<ThreeTilesMatch::Tile>> tiles = game->tiles;
    auto picture = window::renderOffscreen(engine, 20);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(window::savePng(*picture, pictures / "tiles_level.png"));
    Camera* camera = Camera::main(engine);
    ASSERT_NE(camera, nullptr);

    // The card's face above the picture, in the corner the upper tile leaves visible.
    auto face = [&](int line) {
        Vec3 c = tiles[static_cast<size_t>(line)]->transform().position();
        return meanAround(*picture, *camera, {c.x - 0.18f, c.y + 0.24f});
    };
    Color covered = face(0), free = face(2), upper = face(1);
    EXPECT_GT(brightness(free), 0.8f) << "a free card shows its cream face";
    EXPECT_GT(brightness(upper), 0.8f);
    EXPECT_LT(brightness(covered), 0.5f * brightness(free)) << "the mask darkens a covered card";

    Vec3 bar = game->matchingArea->transform().position();
    Color wood = meanAround(*picture, *camera, {bar.x, bar.y + 0.36f}, 2);
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b);
    EXPECT_LT(brightness(wood), 0.6f) << "the slot bar's wooden rim";
    Settings::reset();
}

}  // namespace

// Draws scenes offscreen through the window backend and looks at the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

using namespace minicade;

namespace {

// Uses the folder named by MINICADE_DATA_DIR, or the system's temporary folder when that is unset.
// create_directories accepts an existing folder, so each test can call this again.
std::filesystem::path outputFolder() {
    const char* data = std::getenv("MINICADE_DATA_DIR");
    auto dir = std::filesystem::path(data ? data : std::filesystem::temp_directory_path().string()) / "window";
    std::filesystem::create_directories(dir);
    return dir;
}

// Each pixel is tested at its centre, hence the half added to x and y. `inside` picks which side
// of the area's edge is counted, so two calls with true and false together cover the whole picture
// exactly once.
int countPixels(const Texture& t, Rect area, const std::function<bool(Color)>& match, bool inside) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (area.contains({x + 0.5f, y + 0.5f}) == inside && match(t.getPixel(x, y))) ++n;
    return n;
}

// Alpha is ignored, and each colour channel must differ by less than the tolerance: 0.06 is about
// 15 steps of 255.
bool near(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// A camera over a tile map with a sprite on it, and a canvas with a Chinese label and a button.
struct Scene {
    // The pointers below refer to components of objects made in this engine, so they are of use
    // only as long as the scene lives.
    Engine engine;
    TextLabel* label = nullptr;
    Button* button = nullptr;
    SpriteRenderer* coin = nullptr;

    Scene() {
        auto& cam = engine.createObject("Main Camera").addComponent<Camera>();
        cam.transform().position({0, 0, -10});
        cam.orthographicSize(5);
        auto& map = engine.createObject("Floor").addComponent<Tilemap>();
        auto floor = std::make_shared<Tile>(Tile{"floor", "white", Color::rgba8(40, 60, 200)});
        // At an orthographic size of 5 a 16:9 view is 10 units high and about 17.8 wide, so 18 by
        // 10 cells cover it. All 180 cells share the one tile.
        for (int y = -5; y < 5; ++y)
            for (int x = -9; x < 9; ++x) map.setTile({x, y}, floor);
        auto& o = engine.createObject("Coin");
        o.transform().position({-4, 0, 0});
        o.transform().localScale({4, 4, 1});
        coin = &o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get("coin"));

        GameObject& canvas = createCanvas(engine, "Canvas");
        // The panel has the label's rectangle and is made first, so the green strokes lie on a
        // near-black ground that the green test below cannot match.
        createImage(canvas, "Panel", "", {0, 200}, {700, 140}, Color::rgba8(20, 20, 30));
        label = &createText(canvas, "Title", "小游戏合集", 80, {0, 200}, {700, 140}, Color::rgba8(0, 255, 0));
        button = &createButton(canvas, "Start", "开始", {300, -200}, {240, 90});
        auto& music = engine.createObject("Music").addComponent<AudioSource>(engine.system<AudioLibrary>().get("music"));
        music.loop(true);
        music.play();
    }
};

TEST(WindowRender, SceneWithTilesSpritesChineseTextAndAButton) {
    Scene scene;
    LogCapture log;
    auto picture = window::renderOffscreen(scene.engine, 3);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 1280);
    ASSERT_EQ(picture->height(), 720);
    EXPECT_EQ(log.errors(), 0);
    EXPECT_FALSE(log.contains("cannot be converted"));  // the music went through the (silent) mixer

    auto file = outputFolder() / "scene.png";
    ASSERT_TRUE(window::savePng(*picture, file));
    auto back = window::loadPng(file);
    ASSERT_TRUE(back);
    // The file must give back exactly the drawn pixels. The checks below read the reloaded
    // picture, so they hold for the saved file too.
    ASSERT_EQ(back->pixels(), picture->pixels());

    // The label's green strokes are inside its rectangle, and nowhere else.
    auto green = [](Color c) { return c.g > 0.85f && c.r < 0.25f && c.b < 0.25f; };
    Rect labelRect = scene.label->screenRect();
    int inside = countPixels(*back, labelRect, green, true);
    int outside = countPixels(*back, labelRect, green, false);
    EXPECT_GT(inside, 1500) << "the five characters at 80 px have thousands of pixels";
    EXPECT_EQ(outside, 0);

    // The tile map fills the view with its tint; the coin and the button sit where they were put.
    EXPECT_TRUE(near(back->getPixel(1200, 40), Color::rgba8(40, 60, 200)));
    // 720 rows for 10 units make 72 pixels per unit, so the coin's centre is at x = 640 - 4 * 72 =
    // 352, y = 360, and the sample is taken at x = 360. The floor's colour, about (0.16, 0.24,
    // 0.78), would fail all three checks that follow.
    auto coinCentre = Camera::main(scene.engine)->worldToScreenPoint({-4, 0, 0});
    Color coinColor = back->getPixel(static_cast<int>(coinCentre.x) + 8, static_cast<int>(coinCentre.y));
    EXPECT_GT(coinColor.r, 0.8f);
    EXPECT_GT(coinColor.g, 0.6f);
    EXPECT_LT(coinColor.b, 0.4f);
    // Sampled 20 pixels in from the left edge at half height, to read the button's background and
    // not its caption.
    Rect b = scene.button->gameObject().component<RectTransform>()->screenRect();
    EXPECT_TRUE(near(back->getPixel(static_cast<int>(b.x + 20), static_cast<int>(b.center().y)), Color::rgba8(224, 164, 58)));
}

// A width of 1000 at 16:9 gives a height of 562.5, which leaves bars of about 219 rows on each
// side. Rows 5 and 995 are well within them.
TEST(WindowRender, LetterboxesOtherShapes) {
    Scene scene;
    LogCapture log;
    auto picture = window::renderOffscreen(scene.engine, 3, {1000, 1000});
    ASSERT_TRUE(picture);
    EXPECT_EQ(log.errors(), 0);
    // 16:9 inside a square: black bars above and below, the scene (its floor fills the view)
    // between them.
    EXPECT_EQ(picture->getPixel(500, 5), Color::black());
    EXPECT_EQ(picture->getPixel(500, 995), Color::black());
    // The floor's channels add up to about 1.18 and count as lit. The label's panel adds up to 70
    // / 255, about 0.27, and does not, so the bound has to stay below the band's 562000 pixels.
    int lit = countPixels(*picture, {0, 219, 1000, 562}, [](Color c) { return c.r + c.g + c.b > 0.3f; }, true);
    EXPECT_GT(lit, 400000) << "the floor's tint fills most of the band of 1000 x 562";
    window::savePng(*picture, outputFolder() / "letterboxed.png");
}

}  // namespace

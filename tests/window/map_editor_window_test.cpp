// The map editor in the window's own drawing, driven by scripted mouse and keys: an item chosen in
// the list, three copies placed with the right button, one picked up and moved, Ctrl+S. The map
// file holds the three where they stand, and the picture shows them there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/MapFile.h"
#include "editor/ChooseBuildingButton.h"
#include "editor/MapEditor.h"
#include "PictureChecks.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/platform/OfflineSettings.h"

using namespace minicade;
using namespace minicade::testsupport;

namespace {

// The test acts through the input queue alone: world positions are turned into screen points by
// the main camera, and clicks and keys are fed there. Each fed event is followed by a drawn frame,
// because frames both advances the engine and returns the picture. The outcome is then checked in
// the saved map file and by comparing pictures from before and after.
constexpr Vec2i kPictureSize{1280, 720};

struct EditorWindow : ::testing::Test {
    std::filesystem::path pictures = pictureFolder();  // read before the data folder moves
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;

    void SetUp() override {
        content::addBuildList(engine);
        // Registered before the load, so that it already applies to the "Editor" scene. The null
        // check covers scenes without a GameManager.
        engine.onSceneLoaded([](Scene&) {
            if (GameManager::instance) GameManager::instance->networkingEnabled = false;
        });
        ASSERT_TRUE(engine.loadScene("Editor"));
        frames(3);
    }

    std::shared_ptr<Texture> frames(int n) { return window::renderOffscreen(engine, n, kPictureSize); }
    Input& input() { return engine.system<Input>(); }
    Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main(engine)->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Move, press and release each get their own frame, so the pointer is in place before the
    // button goes down, and the press is seen before the release.
    void click(int button, Vec2 at) {
        input().feed(InputEvent::mouseMove(at));
        frames(1);
        input().feed(InputEvent::mouseDown(button, at));
        frames(1);
        input().feed(InputEvent::mouseUp(button, at));
        frames(1);
    }
    // ADD_FAILURE marks the test as failed but doesn't stop it; the caller goes on with the point
    // (0, 0).
    Vec2 listButton(const std::string& item) {
        for (ChooseBuildingButton* b : engine.findObjectsOfType<ChooseBuildingButton>())
            if (b->title && b->title->text() == item) return b->gameObject().component<RectTransform>()->screenRect().center();
        ADD_FAILURE() << "no list button for " << item;
        return {};
    }
};

TEST_F(EditorWindow, ThreeItemsPlacedOneMovedAndSavedAreInTheFileAndOnTheScreen) {
    // The baseline for the pixel comparison, taken before anything is placed.
    auto before = frames(1);
    ASSERT_TRUE(before);
    const Vec3 first{-4, 2, 0}, second{-2, 2, 0}, third{2, 2, 0}, movedTo{4, -2, 0};
    click(0, listButton("Rock"));
    ASSERT_TRUE(MapEditor::Instance->chosenBuildingItemPreview);
    for (Vec3 p : {first, second, third}) click(1, screenOf(p));
    // Escape drops the chosen item. Without this the preview would still be held, and the next
    // left click is meant to pick up a placed rock.
    input().feed(InputEvent::keyDown(Key::Escape));
    frames(1);
    input().feed(InputEvent::keyUp(Key::Escape));
    frames(1);
    ASSERT_FALSE(MapEditor::Instance->chosenBuildingItemPreview);

    click(0, screenOf(second));  // pick it up
    input().feed(InputEvent::mouseMove(screenOf(movedTo)));
    frames(30);  // half a second on the 60 fps clock
    click(0, screenOf(movedTo));  // put it down
    ASSERT_FALSE(MapEditor::Instance->chosenBuildingItemPreview);

    // Control goes down before S and up after it, so S is pressed while Control is held.
    input().feed(InputEvent::keyDown(Key::LeftControl));
    input().feed(InputEvent::keyDown(Key::S));
    frames(1);
    input().feed(InputEvent::keyUp(Key::S));
    input().feed(InputEvent::keyUp(Key::LeftControl));
    auto after = frames(2);
    ASSERT_TRUE(after);
    ASSERT_TRUE(window::savePng(*after, pictures / "map_editor.png"));

    // A missing file is read as empty text, so it reaches the parser like any other content, and
    // the parser's error is shown if there is no map.
    auto read = parseMapText(readFile(mapFilePath()).value_or(""));
    ASSERT_TRUE(read.map) << read.error;
    ASSERT_EQ(read.map->mapElements.size(), 3u);
    // Moving a rock keeps its place in the list: the second entry has the new position and isn't
    // appended at the end.
    const Vec3 expected[] = {first, movedTo, third};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.map->mapElements[i].name, "Rock");
        EXPECT_NEAR(read.map->mapElements[i].position.x, expected[i].x, 0.03f) << i;
        EXPECT_NEAR(read.map->mapElements[i].position.y, expected[i].y, 0.03f) << i;
    }
    // Each square is 40 by 40, 1600 pixels. A rock must change more than 60 of them, and the place
    // it left must differ in fewer than 20.
    for (Vec3 p : {first, third, movedTo})
        EXPECT_GT(differingPixels(*before, *after, around(screenOf(p), 20)), 60) << "a rock at " << p.x << ", " << p.y;
    EXPECT_LT(differingPixels(*before, *after, around(screenOf(second), 20)), 20) << "the moved rock left its first place";
    EXPECT_NE(MapEditor::Instance->statusText->text().find("地图已保存"), std::string::npos);
}

}  // namespace

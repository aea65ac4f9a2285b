// The map editor driven by the mouse and keys as a player drives it: the grid, the wheel, the
// place / pick up / put down / delete / undo cycle with the map file after each save, and the
// map file's bad forms.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/core/ArenaFixture.h"
#include "core/GameManager.h"
#include "core/MapFile.h"
#include "core/Weapon.h"
#include "editor/GridSnap.h"
#include "editor/MapEditor.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Files.h"
#include "platform/ui/InputField.h"

using namespace minicade;

namespace {

constexpr Vec2 kScreen{1280, 720};
constexpr float kPixelsPerUnit = 72;  // orthographic size 5 over 720 pixels

// A one-unit square prop; "arrow" items carry a weapon child whose start delay the map keeps.
Template prop(std::string name) {
    // The lambda holds its own copy of the name, because it runs when an object is built, long
    // after prop() has returned.
    return {name, [name](GameObject& o) {
                auto texture = Texture::create(name, 16, 16, Color::white());
                // 16 pixels at 16 pixels per unit give the side of one unit, so a click 0.1 off
                // the middle still hits the prop.
                o.addComponent<SpriteRenderer>(Sprite::fromTexture(texture, 16));
                if (name.find("arrow") != std::string::npos)
                    o.engine().createObject("Launcher", &o).addComponent<Weapon>();
            }};
}

// An arena with three building items, a camera and an editor, plus helpers that feed input events
// and step the engine so that the editor sees them as it would see a player's.
struct MapEditorTest : testsupport::ArenaFixture {
    MapEditor* editor = nullptr;
    VirtualCamera* view = nullptr;

    void SetUp() override {
        buildArena();
        game->scene().buildingItems = {prop("Rock"), prop("Tree"), prop("arrow_trap")};
        GameObject& cam = engine.createObject("Main Camera");
        cam.tag("MainCamera");
        cam.transform().position({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize(5);
        engine.system<CameraRig>();
        view = &engine.createObject("View").addComponent<VirtualCamera>();
        engine.system<Input>().screenSize(kScreen);
        editor = &engine.createObject("MapEditor").addComponent<MapEditor>();
        // Scrolling at the screen's edge would move the view, and mouseAt() is right only while
        // the view is centred on the origin. The one test about scrolling turns it on and feeds
        // its pixels directly.
        editor->enableNearBorderMoveMap = false;
        mouseAt({0, 0});
    }

    Input& input() { return engine.system<Input>(); }
    // The mouse over world point p (the view stays centred on the origin).
    void mouseAt(Vec2 p) {
        // World (-2, 0) becomes pixel (640 - 144, 360) = (496, 360). Pixels count upwards from the
        // bottom, so a larger world y is a larger pixel y.
        input().feed(InputEvent::mouseMove({kScreen.x / 2 + p.x * kPixelsPerUnit, kScreen.y / 2 + p.y * kPixelsPerUnit}));
        engine.step();
    }
    // Moving, pressing and releasing get a frame each, so the button is seen going down and coming
    // up in separate frames with the mouse already in place.
    void click(int button, Vec2 p) {
        mouseAt(p);
        input().feed(InputEvent::mouseDown(button, input().mousePosition()));
        engine.step();
        input().feed(InputEvent::mouseUp(button, input().mousePosition()));
        engine.step();
    }
    // Touches no key but its own, so a modifier fed before the call stays held throughout; that is
    // how the Ctrl+Z case is made.
    void press(Key k) {
        input().feed(InputEvent::keyDown(k));
        engine.step();
        input().feed(InputEvent::keyUp(k));
        engine.step();
    }
    void waitSeconds(double s) {
        // Measured in engine time, the clock that the steps advance, and not in real time. The
        // wait may overrun by up to one frame.
        double until = engine.time().time() + s;
        while (engine.time().time() < until) engine.step();
    }
    std::string mapFile() { return readFile(mapFilePath()).value_or("<none>"); }
    // Reads the map data held by the game, not the editor's list of objects; the tests check both,
    // since an edit has to change the two together.
    std::vector<std::string> elementNames() {
        std::vector<std::string> names;
        for (const MapElement& e : game->editedMap().mapData.mapElements) names.push_back(e.name);
        return names;
    }
};

// Rounding halves away from zero would turn 2.5 steps into 3 and fail here; the even rule gives 2,
// while 3.5 steps still go up to 4.
TEST(GridSnap, NearestGridStepWithTiesToEven) {
    struct Case { float value, expected; };
    const Case cases[] = {
        {1.024f, 1.0f}, {-0.026f, -0.05f},       // 20.48 and -0.52 steps
        {2.5f * 0.05f, 2 * 0.05f}, {3.5f * 0.05f, 4 * 0.05f},  // ties go to the even step
        {-2.5f * 0.05f, -2 * 0.05f}, {0.f, 0.f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(snapToGrid(c.value, 0.05f), c.expected) << c.value;
}

TEST_F(MapEditorTest, ThePreviewFollowsTheMouseOnTheGrid) {
    editor->chooseBuildingItem("Rock");
    mouseAt({1.024f, -0.026f});
    ASSERT_TRUE(editor->chosenBuildingItemPreview);
    Vec3 at = editor->chosenBuildingItemPreview->transform().position();
    // Each axis snaps on its own: x falls back from 1.024 to 1.0, while y goes out from -0.026 to
    // -0.05.
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.y, -0.05f, 1e-4f);
}

TEST_F(MapEditorTest, TheWheelZoomsByTwiceItsValueWithinPositiveBounds) {
    struct Case { float wheel, expected; };
    // From size 5 a wheel value of 0.1 zooms in to 4 and -0.1 zooms out to 6. Larger values stop
    // at 1.5 and 30, so the size can never reach zero or turn negative.
    const Case cases[] = {{0.1f, 4.0f}, {-0.1f, 6.0f}, {0.5f, 1.5f}, {3.f, 1.5f}, {-40.f, 30.f}};
    for (const Case& c : cases) {
        // Zooming starts from the present size, so each row has to set it back to 5.
        view->orthographicSize(5);
        input().feed(InputEvent::scroll(c.wheel));
        engine.step();
        EXPECT_NEAR(view->orthographicSize(), c.expected, 1e-4f) << c.wheel;
    }
}

TEST_F(MapEditorTest, TheScreenEdgesScrollOneDirectionAFrameAndStopAtTheMapsCorners) {
    editor->enableNearBorderMoveMap = true;
    game->scene().mapBorderBottomLeftPointPosition = {-30, -20, 0};
    game->scene().mapBorderTopRightPointPosition = {30, 20, 0};
    Transform& cam = Camera::main(engine)->transform();
    // The left band is 1/20 of the width; a step is 1/100 of the visible width (17.78 units).
    input().feed(InputEvent::mouseMove({10, 5}));  // left and bottom: only left moves
    engine.step();
    EXPECT_NEAR(cam.position().x, -0.1778f, 1e-3f);
    EXPECT_NEAR(cam.position().y, 0, 1e-6f);
    // At 0.1778 units a step the border at -30 is about 169 steps away; the remaining steps show
    // that the camera stops there.
    for (int i = 0; i < 400; ++i) engine.step();
    EXPECT_FLOAT_EQ(cam.position().x, -30) << "the view's centre stays on the map";
    // Halfway across the screen neither side band is touched, so only y changes and x stays at
    // -30.
    input().feed(InputEvent::mouseMove({kScreen.x / 2, kScreen.y - 5}));
    for (int i = 0; i < 400; ++i) engine.step();
    EXPECT_FLOAT_EQ(cam.position().y, 20);
    EXPECT_FLOAT_EQ(cam.position().x, -30);
}

TEST_F(MapEditorTest, PlaceMoveDeleteAndUndoKeepTheFileTheElementsAndTheObjectsInStep) {
    editor->chooseBuildingItem("Rock");
    // The preview stays in hand after each copy, so one choice from the list serves all three
    // clicks.
    for (Vec2 p : {Vec2{-2, 0}, Vec2{0, 0}, Vec2{2, 0}}) click(1, p);  // three copies, right button
    EXPECT_EQ(editor->mapElementsGO.size(), 3u);
    // This cache holds the placements that undo can still take back; after the save below, Ctrl+Z
    // finds nothing to remove.
    EXPECT_EQ(editor->edits().cacheMapElements.size(), 3u);
    press(Key::Escape);  // lets go of the preview
    EXPECT_FALSE(editor->chosenBuildingItemPreview);
    ASSERT_TRUE(editor->edits().SaveMap());
    EXPECT_EQ(mapFile(), R"({"mapElements":[{"name":"Rock","position":{"x":-2.0,"y":0.0,"z":0.0},"delay":0.0},)"
                         R"({"name":"Rock","position":{"x":0.0,"y":0.0,"z":0.0},"delay":0.0},)"
                         R"({"name":"Rock","position":{"x":2.0,"y":0.0,"z":0.0},"delay":0.0}]})");
    press(Key::Z);  // without Ctrl nothing happens; with it, nothing was placed since the save
    // Ctrl goes down before Z and comes up after it, so it is held during both frames of the
    // press.
    input().feed(InputEvent::keyDown(Key::LeftControl));
    press(Key::Z);
    input().feed(InputEvent::keyUp(Key::LeftControl));
    EXPECT_EQ(editor->mapElementsGO.size(), 3u);

    // Pick up the middle one; a second click within 0.3 s does not put it down.
    click(0, {0.1f, 0.1f});
    ASSERT_TRUE(editor->chosenBuildingItemPreview);
    EXPECT_EQ(editor->objectOpMode, MapEditor::ObjectOpMode::Move);
    click(0, {0, 3});
    EXPECT_TRUE(editor->chosenBuildingItemPreview);
    // Just over the 0.3 s during which a second click is ignored, so the next click at the same
    // spot puts the rock down.
    waitSeconds(0.35);
    click(0, {0, 3});
    EXPECT_FALSE(editor->chosenBuildingItemPreview);

    // Pick up the right one and delete it: exactly its element goes, not the first of its name.
    click(0, {2, 0});
    press(Key::Delete);
    engine.step();
    EXPECT_EQ(editor->mapElementsGO.size(), 2u);
    ASSERT_EQ(game->editedMap().mapData.mapElements.size(), 2u);
    // All three elements are called "Rock", so only the positions tell which one was deleted.
    EXPECT_EQ(game->editedMap().mapData.mapElements[0].position.vec(), (Vec3{-2, 0, 0}));
    // The rock was grabbed 0.1 off its middle, yet it lands exactly on (0, 3): the offset of the
    // grab is not carried along.
    EXPECT_EQ(game->editedMap().mapData.mapElements[1].position.vec(), (Vec3{0, 3, 0}));

    // A new copy, then undo: it goes, the moved one stays.
    editor->chooseBuildingItem("Tree");
    click(1, {4, 4});
    EXPECT_EQ(elementNames(), (std::vector<std::string>{"Rock", "Rock", "Tree"}));
    // The move and the deletion also came after the last save, but undo reverses neither; it takes
    // back only the tree that was placed.
    editor->edits().UndoMap();
    engine.step();
    EXPECT_EQ(elementNames(), (std::vector<std::string>{"Rock", "Rock"}));
    // The tree's preview is still in hand at this point and is not counted among the placed
    // objects.
    EXPECT_EQ(editor->mapElementsGO.size(), 2u);
    press(Key::Escape);
    ASSERT_TRUE(editor->edits().SaveMap());
    EXPECT_EQ(mapFile(), R"({"mapElements":[{"name":"Rock","position":{"x":-2.0,"y":0.0,"z":0.0},"delay":0.0},)"
                         R"({"name":"Rock","position":{"x":0.0,"y":3.0,"z":0.0},"delay":0.0}]})");
}

TEST_F(MapEditorTest, DeleteOnANewPreviewLetsGoAndTheListPutsAPickedObjectBack) {
    editor->chooseBuildingItem("Rock");
    click(1, {1, 1});
    press(Key::Delete);  // the preview is no placed object: nothing is removed
    engine.step();
    EXPECT_FALSE(editor->chosenBuildingItemPreview);
    EXPECT_EQ(editor->mapElementsGO.size(), 1u);
    // The placed rock lies right under the mouse, at (1, 1), and must survive the Delete that
    // drops the preview.
    EXPECT_EQ(game->editedMap().mapData.mapElements.size(), 1u);

    click(0, {1, 1});
    mouseAt({3, -2});
    ASSERT_TRUE(editor->chosenBuildingItemPreview);
    // Kept in a pointer of its own, because choosing the tree makes the editor's preview refer to
    // another object.
    GameObject* picked = editor->chosenBuildingItemPreview.get();
    editor->chooseBuildingItem("Tree");  // a list click while holding the rock
    // The rock goes back to where it was picked up, (1, 1), and not to (3, -2), where the mouse
    // had carried it.
    EXPECT_EQ(picked->transform().position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(editor->mapElementsGO.size(), 1u);
    EXPECT_EQ(editor->objectOpMode, MapEditor::ObjectOpMode::New);
}

TEST_F(MapEditorTest, ArrowItemsTakeTheTypedDelayAndABadOneCountsZero) {
    auto& field = engine.createObject("DelayInput").addComponent<InputField>();
    editor->delayInput = &field;
    struct Case { std::string typed; float delay; bool logged; };
    // Blanks around a number are accepted. An empty text, letters and "inf" all give 0 and a log
    // line, so an infinite delay never reaches the map.
    const Case cases[] = {{"1.5", 1.5f, false}, {" 2 ", 2, false}, {"", 0, true}, {"abc", 0, true}, {"inf", 0, true}};
    editor->chooseBuildingItem("arrow_trap");
    for (const Case& c : cases) {
        // A fresh capture for each row, so that a message logged for one text is not taken for the
        // next.
        LogCapture log;
        field.text(c.typed);
        click(1, {0, 0});
        ASSERT_FALSE(editor->edits().cacheMapElementsGO.empty());
        GameObject* placed = editor->edits().cacheMapElementsGO.back().get();
        EXPECT_FLOAT_EQ(game->editedMap().mapData.mapElements.back().delay, c.delay) << c.typed;
        // The delay has to arrive in two places: the element that is saved, and the weapon already
        // standing in the arena.
        EXPECT_FLOAT_EQ(placed->componentInChildren<Weapon>(true)->startAttackDelay, c.delay) << c.typed;
        EXPECT_EQ(log.contains("not a number"), c.logged) << c.typed;
    }
}

TEST_F(MapEditorTest, ABadMapFileIsKeptAsideAndTheArenaStartsWithoutMapObjects) {
    // In order: no JSON at all, a list that is a number, a coordinate that is a string, a number
    // too large for a float, and an array in place of the outer object.
    const char* const bad[] = {
        "not json",
        R"({"mapElements":5})",
        R"({"mapElements":[{"name":"Rock","position":{"x":"one","y":0,"z":0},"delay":0}]})",
        R"({"mapElements":[{"name":"Rock","position":{"x":1e999,"y":0,"z":0},"delay":0}]})",
        R"([1,2])",
    };
    for (const char* text : bad) {
        // Each load moves the file away, so every row writes it anew.
        ASSERT_TRUE(writeFileAtomic(mapFilePath(), text));
        LogCapture log;
        game->LoadMap();
        EXPECT_TRUE(game->editedMap().mapData.mapElements.empty()) << text;
        EXPECT_TRUE(editor->mapElementsGO.empty()) << text;
        EXPECT_TRUE(log.contains("cannot be read")) << text;
        EXPECT_FALSE(readFile(mapFilePath())) << "the unreadable file is moved out of the way: " << text;
        bool keptAside = false;
        // Files set aside by earlier rows are in the folder too, so the text is compared as well
        // as the start of the name.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder()))
            if (entry.path().filename().string().starts_with("map.json.unreadable-") &&
                readFile(entry.path()).value_or("") == text)
                keptAside = true;
        EXPECT_TRUE(keptAside) << text;
    }
}

TEST_F(MapEditorTest, AnUnknownElementIsSkippedWithItsNameAndKeptInTheFile) {
    // Written just as the editor writes it, with the same key order and "1.0" for 1, because the
    // saved file is compared with it character by character.
    const std::string text =
        R"({"mapElements":[{"name":"Rock","position":{"x":1.0,"y":0.0,"z":0.0},"delay":0.0},)"
        R"({"name":"Dragon","position":{"x":2.0,"y":0.0,"z":0.0},"delay":0.0}]})";
    ASSERT_TRUE(writeFileAtomic(mapFilePath(), text));
    LogCapture log;
    game->LoadMap();
    EXPECT_TRUE(log.contains("'Dragon' matches no building item"));
    // Only the rock becomes an object. The unknown element stays in the map data, and so the save
    // below writes it back unchanged.
    EXPECT_EQ(editor->mapElementsGO.size(), 1u);
    ASSERT_TRUE(editor->edits().SaveMap());
    EXPECT_EQ(mapFile(), text);
}

}  // namespace

// The map editor scene as an author uses it, headless: items placed with the mouse are saved to
// the map file, and a fresh arena start (a new run of the program) stands them where they were,
// the arrow trap firing once its typed delay and a cooldown have passed.
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/TempDataFolder.h"
#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/MapFile.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "editor/MapEditor.h"
#include "editor/MapEdits.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Files.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/OfflineSettings.h"
#include "weapons/FlamingSword.h"

using namespace minicade;

namespace {

// Holds no engine, so a test can run two of them one after the other; the data folder and the
// offline settings last for the whole test and are what the runs share.
struct EditorScene : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;


    // The build list comes first because scenes are loaded by name from it, and the load callback
    // is registered before the load it has to catch. Two frames then pass before a test looks for
    // objects.
    static void start(Engine& engine, const char* scene) {
        content::addBuildList(engine);
        engine.onSceneLoaded([](Scene&) {
            // The callback runs for whichever scene loads, and a scene may have no game manager,
            // hence the null check.
            if (GameManager::instance) GameManager::instance->networkingEnabled = false;
        });
        engine.system<Input>().screenSize({1280, 720});
        ASSERT_TRUE(engine.loadScene(scene));
        engine.step();
        engine.step();
    }
    // Projects the world point to the screen and plays move, press and release there, each in a
    // frame of its own, so that no frame has to handle two of them at once.
    static void rightClickAt(Engine& engine, Vec3 world) {
        Camera* cam = Camera::main(engine);
        ASSERT_NE(cam, nullptr);
        Vec3 s = cam->worldToScreenPoint(world);
        Input& input = engine.system<Input>();
        input.feed(InputEvent::mouseMove({s.x, s.y}));
        engine.step();
        input.feed(InputEvent::mouseDown(1, {s.x, s.y}));
        engine.step();
        input.feed(InputEvent::mouseUp(1, {s.x, s.y}));
        engine.step();
    }
    // Matches by object name because other shots may carry the same component; only the trap's
    // arrows are counted.
    static int arrowsInFlight(Engine& engine) {
        int n = 0;
        for (FlamingSword* shot : engine.findObjectsOfType<FlamingSword>())
            if (shot->gameObject().name() == "EnemyBullet bullet_arrow") ++n;
        return n;
    }
};

TEST_F(EditorScene, PlacedItemsAreSavedAndAFreshArenaStandsThemWhereTheyWere) {
    {
        // The inner scope destroys this engine before the arena's is made, so the saved file is
        // what carries the items over.
        Engine editorRun;
        start(editorRun, "Editor");
        MapEditor* editor = MapEditor::Instance;
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->delayInput);
        // Typed before the trap is placed; the value must come back as the first element's delay.
        editor->delayInput->text("1.5");
        editor->chooseBuildingItem("arrow_trap");
        rightClickAt(editorRun, {3, 2, 0});
        editor->chooseBuildingItem("Wall");
        rightClickAt(editorRun, {-3, 2, 0});
        editor->chooseBuildingItem("Fountain");
        rightClickAt(editorRun, {0, -2, 0});
        ASSERT_TRUE(editor->edits().SaveMap());
        ASSERT_NE(editor->statusText.get(), nullptr);
        // The text looked for says that the map has been saved.
        EXPECT_NE(editor->statusText->text().find("地图已保存"), std::string::npos);
    }
    // A missing file is parsed as empty text, so the empty optional is never dereferenced.
    auto read = parseMapText(readFile(mapFilePath()).value_or(""));
    ASSERT_TRUE(read.map) << read.error;
    // Stops the test here on a wrong count, since the lines below index into the list. The
    // elements are expected in the order they were placed.
    ASSERT_EQ(read.map->mapElements.size(), 3u);
    EXPECT_EQ(read.map->mapElements[0].name, "arrow_trap");
    EXPECT_FLOAT_EQ(read.map->mapElements[0].delay, 1.5f);
    EXPECT_EQ(read.map->mapElements[1].name, "Wall");

    Engine arenaRun;
    start(arenaRun, "Level");
    GameObject* trap = arenaRun.find("arrow_trap");
    ASSERT_NE(trap, nullptr);
    EXPECT_NEAR(trap->transform().position().x, 3, 0.05f);
    EXPECT_FLOAT_EQ(trap->componentInChildren<Weapon>()->startAttackDelay, 1.5f);
    EXPECT_NE(arenaRun.find("Wall"), nullptr);
    // No arrow before the delay and one cooldown (2 s) have passed; arrows after.
    while (arenaRun.time().time() < 3.4) arenaRun.step();
    // The first shot is due at 1.5 + 2 = 3.5 s, so one check falls at about 3.4 s and the other at
    // about 4.0 s.
    EXPECT_EQ(arrowsInFlight(arenaRun), 0);
    while (arenaRun.time().time() < 4.0) arenaRun.step();
    EXPECT_GT(arrowsInFlight(arenaRun), 0);
}

// A door stands where the editor put it, closed, and shows itself open once the player walks in.
TEST_F(EditorScene, APlacedDoorOpensWhenThePlayerWalksIntoIt) {
    Engine run;
    start(run, "Level");
    GameManager* game = GameManager::instance;
    ASSERT_TRUE(game && game->player);
    const Template* door = nullptr;
    for (const Template& t : game->scene().buildingItems)
        if (t.name == "Door") door = &t;
    ASSERT_NE(door, nullptr);
    // Four units off, so the player does not touch the door when it is placed.
    Vec3 away = game->player->transform().position() + Vec3{4, 0, 0};
    MapEdits edits(run);
    GameObject* placed = edits.PlaceMapObject(*door, away, 0);
    ASSERT_NE(placed, nullptr);
    auto* look = placed->component<SpriteRenderer>();
    ASSERT_TRUE(look && look->sprite());
    EXPECT_EQ(look->sprite()->name, "door");
    // Half of the proof: with the player away the door stays closed, so the later change comes
    // from the player's arrival.
    for (int i = 0; i < 30; ++i) run.step();
    EXPECT_EQ(look->sprite()->name, "door");
    game->player->transform().position(away);
    for (int i = 0; i < 30; ++i) run.step();
    EXPECT_EQ(look->sprite()->name, "door_open");
}

}  // namespace

// The map file written from what the editor tracks and read back into the editor.
#include <gtest/gtest.h>

#include "tests/core/ArenaFixture.h"
#include "core/GameManager.h"
#include "editor/MapEditor.h"
#include "platform/Engine.h"
#include "platform/services/Files.h"

using namespace minicade;

namespace {

// Places one tracked crate through the editor, saves it, compares the written JSON character for
// character, then loads the file into the same editor. The steps build on one another: the save
// empties the list of fresh placements, and the load adds to what is already there.
struct ArenaTest : testsupport::ArenaFixture {
    void SetUp() override { buildArena(); }
};

TEST_F(ArenaTest, MapFileRoundTripThroughTheEditor) {
    Template crate{"crate", [](GameObject&) {}};
    game->scene().buildingItems = {crate};
    auto& editor = engine.createObject("MapEditor").addComponent<MapEditor>();
    auto& placed = engine.instantiate(crate, {1, 2, 0});
    editor.track(placed, "crate");
    editor.edits().cacheMapElementsGO.emplace_back(placed);
    editor.edits().SaveMap();
    EXPECT_TRUE(editor.edits().cacheMapElementsGO.empty());
    editor.edits().UndoMap();  // nothing placed since the save
    auto text = readFile(dataFolder() / "map.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"mapElements":[{"name":"crate","position":{"x":1.0,"y":2.0,"z":0.0},"delay":0.0}]})");
    game->LoadMap();
    // The crate placed by hand and its copy from the file: loading does not replace the first.
    EXPECT_EQ(editor.mapElementsGO.size(), 2u);
}

}  // namespace

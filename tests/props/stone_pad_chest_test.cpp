// The stone pad chests the arena manager lays out: one per region of the map that has floor, each
// dropping the pad of its region, which marks its region collected.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"
#include "platform/tilemap/Tilemap.h"
#include "props/StonePadItem.h"

using namespace minicade;

namespace {

struct ArenaTest : testsupport::HudArenaFixture {
    void SetUp() override { buildArena(); }
};

TEST_F(ArenaTest, StonePadChestsGoOnePerRegionWithFloor) {
    auto& floor = engine.createObject("floor").addComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    // Floor everywhere but in the middle region (cells 3..5 on both axes of a 9 x 9 map).
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!(x >= 3 && x < 6 && y >= 3 && y < 6)) floor.setTile({x, y}, tile);
    Template pad{"pad", [](GameObject& o) { o.addComponent<StonePadItem>(); }};
    game->scene().stonePadChestPrefab = Template{"chest", [pad](GameObject& o) {
                                             o.addComponent<LootContainer>().lootItems = {pad};
                                         }};
    game->scene().mapMainTilemap = floor;
    game->autoSetMapBorders = true;
    engine.step();
    ASSERT_EQ(game->scene().stonePadChests.size(), 8u);
    std::vector<int> regions;
    for (auto& chest : game->scene().stonePadChests) {
        Vec3 p = chest->transform().position();
        int region = 3 * (static_cast<int>(p.x) / 3) + static_cast<int>(p.y) / 3;
        EXPECT_NE(region, 4);
        GameObject& dropped = engine.instantiate(chest->component<LootContainer>()->lootItems.front());
        EXPECT_FALSE(dropped.activeSelf());
        EXPECT_EQ(dropped.component<StonePadItem>()->index, region);
        regions.push_back(region);
    }
    GameManager::instance = game;
    engine.instantiate(game->scene().stonePadChests[0]->component<LootContainer>()->lootItems.front())
        .component<StonePadItem>()
        ->markCollected();
    EXPECT_TRUE(game->stonePadsCollected[static_cast<size_t>(regions[0])]);
}

}  // namespace

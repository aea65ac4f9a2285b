// Tile maps: cells, bounds, conversions, the tile library and the tile map collider.
#include <gtest/gtest.h>

#include <climits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tilemap/TileLibrary.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tilemap/TilemapCollider.h"

using namespace minicade;

namespace {

// Fixture that gives a test its own engine with one tile map on it. The members initialise in the
// order they are declared, so the engine has to stay above the references that are taken from it.
struct TilemapTest : ::testing::Test {
    Engine engine;
    GameObject& grid = engine.createObject("Grid");
    Tilemap& map = grid.addComponent<Tilemap>();
    // One tile shared through a pointer to const: the tests put this same object into many cells.
    TileRef floor = std::make_shared<const Tile>(Tile{"floor", "floor_sprite"});
};

// Follows the bounds through a life of growing, clearing and compressing. Lower ends are inclusive
// and upper ends exclusive, so the single cell (2, 3) gives {2, 3, 3, 4}.
TEST_F(TilemapTest, BoundsGrowWithTilesHaveExclusiveUpperEndsAndCompress) {
    EXPECT_TRUE(map.cellBounds().empty());
    map.setTile({2, 3}, floor);
    EXPECT_EQ(map.cellBounds(), (CellBounds{2, 3, 3, 4}));
    // The bounds stretch to cover both cells: x runs from -1 to 2 + 1 = 3, y from 3 to 5 + 1 = 6.
    map.setTile({-1, 5}, floor);
    EXPECT_EQ(map.cellBounds(), (CellBounds{-1, 3, 3, 6}));
    EXPECT_EQ(map.cellBounds().width(), 4);
    EXPECT_TRUE(map.cellBounds().contains({2, 5}));
    EXPECT_FALSE(map.cellBounds().contains({3, 5}));
    EXPECT_TRUE(map.hasTile({-1, 5}));
    EXPECT_EQ(map.getTile({2, 3})->spriteName, "floor_sprite");
    // Row 0 lies below the bounds, which start at 3, so reading outside them gives null just as an
    // empty cell does.
    EXPECT_EQ(map.getTile({0, 0}), nullptr);

    map.setTile({-1, 5}, nullptr);  // clearing keeps the bounds...
    EXPECT_FALSE(map.hasTile({-1, 5}));
    EXPECT_EQ(map.cellBounds(), (CellBounds{-1, 3, 3, 6}));
    map.compressBounds();           // ...until they are compressed
    EXPECT_EQ(map.cellBounds(), (CellBounds{2, 3, 3, 4}));
    map.clearAllTiles();
    map.compressBounds();
    EXPECT_TRUE(map.cellBounds().empty());
    EXPECT_EQ(map.tileCount(), 0);
}

TEST_F(TilemapTest, CellsAndWorldPointsConvertWithTheObjectsPlace) {
    grid.transform().position({10, -4, 0});
    // Cells that are not square show a mix-up of the axes. Cell (3, -2) starts at 10 + 3 * 0.5 =
    // 11.5 and -4 - 2 * 0.25 = -4.5; its centre is half a cell further, at 11.75 and -4.375.
    map.cellSize({0.5f, 0.25f});
    EXPECT_EQ(map.cellToWorld({0, 0}), (Vec3{10, -4, 0}));
    EXPECT_EQ(map.cellToWorld({3, -2}), (Vec3{11.5f, -4.5f, 0}));
    EXPECT_EQ(map.cellCenterWorld({3, -2}), (Vec3{11.75f, -4.375f, 0}));
    struct Case {
        Vec3 world;
        Vec2i cell;
    } cases[] = {
        {{10, -4, 0}, {0, 0}},         // a lower-left corner belongs to its cell
        {{10.49f, -3.76f, 0}, {0, 0}},
        {{10.5f, -3.75f, 0}, {1, 1}},
        {{9.99f, -4.01f, 0}, {-1, -1}},  // floor, not truncation
        {{11.5f, -4.5f, 0}, {3, -2}},
    };
    for (auto& c : cases) EXPECT_EQ(map.worldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
    // The round trip goes through cell centres, which lie half a cell from any border, so a small
    // rounding error cannot land in the neighbour.
    for (Vec2i cell : {Vec2i{0, 0}, Vec2i{7, -3}, Vec2i{-12, 40}})
        EXPECT_EQ(map.worldToCell(map.cellCenterWorld(cell)), cell);
    // With a clamp at INT_MAX - 1, the exclusive upper end of that cell, one more, still fits in
    // an int.
    EXPECT_EQ(map.worldToCell({1e30f, 0, 0}).x, INT_MAX - 1);  // far points clamp instead of overflowing
}

TEST_F(TilemapTest, TileLibraryLoadsByFolderAndName) {
    // The library is static and outlives a test, so it is emptied before and after use.
    TileLibrary::clear();
    TileLibrary::add("Tiles", {"floor_a", "a"});
    TileLibrary::add("Tiles", {"floor_b", "b"});
    TileLibrary::add("Tiles/Floor/Floor/Tiles", {"floor_c", "c"});
    EXPECT_EQ(TileLibrary::load("Tiles", "floor_b")->spriteName, "b");
    EXPECT_EQ(TileLibrary::load("Tiles/", "floor_a"), TileLibrary::load("Tiles", "floor_a"));  // shared
    LogCapture log;
    // The tile exists, but in a nested folder: a load looks in the named folder and does not
    // descend.
    EXPECT_EQ(TileLibrary::load("Tiles", "floor_c"), nullptr);
    EXPECT_TRUE(log.contains("tile 'floor_c' not found in 'Tiles'"));
    // The nested tile is not counted either. The size is asserted because the next check reads
    // index 1.
    ASSERT_EQ(TileLibrary::loadAll("Tiles").size(), 2u);
    EXPECT_EQ(TileLibrary::loadAll("Tiles")[1]->name, "floor_b");
    EXPECT_TRUE(TileLibrary::loadAll("Nothing").empty());
    TileLibrary::clear();
}

TEST_F(TilemapTest, ColliderBlocksWhereTilesAreAndFollowsChanges) {
    auto& physics = engine.system<PhysicsWorld>();
    grid.layer(layers::Blocking);
    for (int x = 0; x < 4; ++x) map.setTile({x, 0}, floor);
    map.setTile({6, 0}, floor);
    auto& collider = grid.addComponent<TilemapCollider>();
    EXPECT_EQ(physics.overlapPoint({2.5f, 0.5f}), &collider);
    // x = 5.5 is inside the collider's overall bounds but in an empty cell, so point queries must
    // go by cells and not by the bounding rectangle.
    EXPECT_EQ(physics.overlapPoint({5.5f, 0.5f}), nullptr);
    EXPECT_EQ(collider.bounds(), (Rect{0, 0, 7, 1}));
    // The box is 0.5 wide and centred on x = -2, so its right edge starts at -1.75 and travels
    // 1.75 to the face of the first tile at x = 0.
    auto hit = physics.boxCast({-2, 0.5f}, {0.5f, 0.5f}, 0, {1, 0}, 10, layerMask("Blocking"));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.75f, 1e-3f);

    map.setTile({5, 0}, floor);  // seen by the next query, without a step
    EXPECT_EQ(physics.overlapPoint({5.5f, 0.5f}), &collider);
    map.setTile({2, 0}, nullptr);
    EXPECT_EQ(physics.overlapPoint({2.5f, 0.5f}), nullptr);
    // Moving the object carries the tiles along: cell (5, 0) now has its centre at (5.5, 10.5).
    grid.transform().position({0, 10, 0});
    EXPECT_EQ(physics.overlapPoint({5.5f, 10.5f}), &collider);
}

}  // namespace

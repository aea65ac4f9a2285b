#include "content/arena/ArenaMap.h"

#include <cstdlib>
#include <string>

#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaTeleporters.h"
#include "content/arena/ArenaTransition.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/tilemap/TileLibrary.h"
#include "platform/tilemap/Tilemap.h"
#include "platform/tilemap/TilemapCollider.h"
#include "props/HealingFountain.h"
#include "props/Portal.h"
#include "ui/PositionBasedSpriteOrder.h"

namespace minicade::content {

namespace {

constexpr const char* kTileFolder = "Tiles";
// The stone plaza around the spawn point and the two dirt roads crossing the arena, in cells.
constexpr int kPlazaX0 = 24, kPlazaX1 = 36, kPlazaY0 = 15, kPlazaY1 = 25;
constexpr int kRoadX0 = 29, kRoadX1 = 31, kRoadY0 = 19, kRoadY1 = 21;
// Props keep this many cells away from the spawn point, so the first waves meet an open field.
constexpr int kClearingRadius = 7;
// Enough light to read everything, dim enough that the torches show.
constexpr float kGlobalLight = 0.85f;
constexpr float kTorchIntensity = 0.6f, kTorchRadius = 4;
// The fountain heals 2 points at a time, twice a second, 40 times in a run.
constexpr int kFountainHeal = 2, kFountainTotal = 40;

Vec3 cellWorld(Vec2i cell) {
    return {cell.x - kArenaSize.x / 2.f + 0.5f, cell.y - kArenaSize.y / 2.f + 0.5f, 0};
}

// The arena's tiles, registered on first use under the sprite of the same name.
TileRef tile(const char* name) {
    for (const TileRef& t : TileLibrary::loadAll(kTileFolder))
        if (t->name == name) return t;
    return TileLibrary::add(kTileFolder, Tile{name, name, Color::white()});
}

bool inRect(Vec2i c, int x0, int x1, int y0, int y1) { return c.x >= x0 && c.x < x1 && c.y >= y0 && c.y < y1; }

// The ruins: four broken L-shaped walls, one per quadrant, with a gap in each, far enough out
// that the screen edge where enemies appear does not cross them while the player holds the middle
// (a mover placed inside blocking geometry cannot move again).
bool isRuin(Vec2i c) {
    const int mx = c.x < kArenaSize.x / 2 ? c.x : kArenaSize.x - 1 - c.x;
    const int my = c.y < kArenaSize.y / 2 ? c.y : kArenaSize.y - 1 - c.y;
    bool wallArm = (my == 8 && mx >= 8 && mx <= 13) || (mx == 8 && my >= 8 && my <= 12);
    bool gap = mx == 11 && my == 8;
    return wallArm && !gap;
}

const char* floorTileAt(Vec2i c) {
    if (inRect(c, kPlazaX0, kPlazaX1, kPlazaY0, kPlazaY1)) return "floor_stone";
    if (inRect(c, kRoadX0, kRoadX1, 0, kArenaSize.y) || inRect(c, 0, kArenaSize.x, kRoadY0, kRoadY1)) return "floor_dirt";
    return "floor_grass";
}

GameObject& tilemapObject(Engine& engine, GameObject& grid, const char* name, int layer, const char* sortingLayer,
                          int order) {
    GameObject& o = engine.createObject(name, &grid);
    o.layer(layer);
    o.addComponent<Tilemap>();
    auto& renderer = o.addComponent<TilemapRenderer>();
    renderer.sortingLayer(sortingLayer);
    renderer.sortingOrder(order);
    return o;
}

Tilemap& buildFloor(Engine& engine, GameObject& grid) {
    auto& floor = *tilemapObject(engine, grid, "Floor", layers::Default, "Floor", 0).component<Tilemap>();
    for (int x = 0; x < kArenaSize.x; ++x)
        for (int y = 0; y < kArenaSize.y; ++y)
            if (!isRuin({x, y})) floor.setTile({x, y}, tile(floorTileAt({x, y})));
    return floor;
}

// The ruins block movers and shots; the ring round the arena is drawn on the "Wall" layer, which
// movers do not cast against, so an enemy placed on the screen edge beyond it can still walk in
// (the player is held inside the map corners by its own border rule).
void buildWalls(Engine& engine, GameObject& grid) {
    GameObject& ruins = tilemapObject(engine, grid, "Ruins", layers::Blocking, "Floor", 1);
    auto& ruinMap = *ruins.component<Tilemap>();
    for (int x = 0; x < kArenaSize.x; ++x)
        for (int y = 0; y < kArenaSize.y; ++y)
            if (isRuin({x, y})) ruinMap.setTile({x, y}, tile("wall_stone"));
    ruins.addComponent<TilemapCollider>();

    auto& ring = *tilemapObject(engine, grid, "BorderWall", layers::Wall, "Floor", 1).component<Tilemap>();
    for (int x = -1; x <= kArenaSize.x; ++x) {
        ring.setTile({x, -1}, tile("wall_stone"));
        ring.setTile({x, kArenaSize.y}, tile("wall_top"));
    }
    for (int y = 0; y < kArenaSize.y; ++y) {
        ring.setTile({-1, y}, tile("wall_stone"));
        ring.setTile({kArenaSize.x, y}, tile("wall_stone"));
    }
}

// A prop standing on the ground, ordered by its height among the figures.
GameObject& spriteObject(Engine& engine, GameObject* parent, std::string name, const char* sprite, Vec3 at) {
    GameObject& o = engine.createObject(std::move(name), parent);
    o.transform().position(at);
    auto& r = o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get(sprite));
    r.sortingLayer(kStandingLayer);
    r.sortingOrder(standingOrder(at.y));
    return o;
}

bool nearSpawn(Vec2i c) {
    return std::abs(c.x - kArenaSize.x / 2) < kClearingRadius && std::abs(c.y - kArenaSize.y / 2) < kClearingRadius;
}

bool propFree(Vec2i c) {
    return !isRuin(c) && !nearSpawn(c) && std::string(floorTileAt(c)) == "floor_grass";
}

// Trees, rocks and bushes on a fixed scatter (the same arena every run): cells picked by two
// co-prime strides, which spreads them without clumps. They are scenery only: a mover that
// stands inside blocking geometry (an enemy placed on the screen edge over a tree) can never
// move again, and the level would wait for it for ever, so only the ruins block.
void buildProps(Engine& engine) {
    GameObject& props = engine.createObject("Props");
    for (int x = 1; x < kArenaSize.x - 1; ++x)
        for (int y = 1; y < kArenaSize.y - 1; ++y) {
            Vec2i c{x, y};
            if (!propFree(c)) continue;
            if ((x * 7 + y * 13) % 41 == 0) spriteObject(engine, &props, "Tree", "tree", cellWorld(c));
            else if ((x * 11 + y * 5) % 67 == 0) spriteObject(engine, &props, "Rock", "rock", cellWorld(c));
            else if ((x * 3 + y * 17) % 47 == 0) spriteObject(engine, &props, "Bush", "bush", cellWorld(c));
        }
}

void buildTorches(Engine& engine) {
    GameObject& torches = engine.createObject("Torches");
    for (Vec2i c : {Vec2i{kPlazaX0, kPlazaY0}, Vec2i{kPlazaX1 - 1, kPlazaY0}, Vec2i{kPlazaX0, kPlazaY1 - 1},
                    Vec2i{kPlazaX1 - 1, kPlazaY1 - 1}}) {
        dressTorchLight(spriteObject(engine, &torches, "Torch", "torch", cellWorld(c)));
    }
}

Light2D& buildGlobalLight(Engine& engine) {
    auto& light = engine.createObject("GlobalLight").addComponent<Light2D>();
    light.global(true);
    light.intensity(kGlobalLight);
    return light;
}

GameObject& marker(Engine& engine, const char* name, Vec3 at) {
    GameObject& o = engine.createObject(name);
    o.transform().position(at);
    return o;
}

void buildFountain(Engine& engine) {
    dressFountainWater(spriteObject(engine, nullptr, "Fountain", "fountain", {0, -3.5f, 0}));
}

// The portal to the "Win" scene, north of the spawn point, hidden until the level is finished.
GameObject& buildLevelPortal(Engine& engine) {
    GameObject& o = spriteObject(engine, nullptr, "LevelPortal", "portal", {0, 4, 0});
    o.addComponent<BoxCollider>(Vec2{1, 1.4f}).isTrigger(true);
    o.addComponent<Portal>().sceneName = "Win";
    attachSceneTransition(o);
    o.setActive(false);
    return o;
}

}  // namespace

void dressTorchLight(GameObject& torch) {
    auto& light = torch.addComponent<Light2D>();
    light.color(Color::rgba8(255, 190, 110));
    light.intensity(kTorchIntensity);
    light.radius(kTorchRadius);
    light.innerRadius(1);
}

void dressFountainWater(GameObject& o) {
    o.addComponent<BoxCollider>(Vec2{1.2f, 1.2f}).isTrigger(true);
    auto& fountain = o.addComponent<HealingFountain>();
    fountain.healingAmount = kFountainHeal;
    fountain.healingTotal = kFountainTotal;
}

ArenaMap buildArenaMap(Engine& engine) {
    ArenaMap map;
    GameObject& grid = engine.createObject("Grid");
    grid.transform().position({-kArenaSize.x / 2.f, -kArenaSize.y / 2.f, 0});
    map.floor = buildFloor(engine, grid);
    buildWalls(engine, grid);
    buildProps(engine);
    buildTorches(engine);
    map.globalLight = buildGlobalLight(engine);
    buildFountain(engine);
    // The corners the player is held inside, half a cell in from the floor's edge.
    map.topLeft = marker(engine, "MapBorderTopLeft", {-kArenaSize.x / 2.f + 0.5f, kArenaSize.y / 2.f - 0.5f, 0});
    map.bottomRight = marker(engine, "MapBorderBottomRight", {kArenaSize.x / 2.f - 0.5f, -kArenaSize.y / 2.f + 0.5f, 0});
    map.spawnPoint = marker(engine, "SpawnPoint", {0, 0, 0});
    map.levelPortal = buildLevelPortal(engine);
    placeTeleporters(engine);
    return map;
}

}  // namespace minicade::content

#include "content/arena/ArenaScene.h"

#include "content/arena/ArenaBag.h"
#include "content/arena/ArenaBagPickups.h"
#include "content/arena/ArenaBalance.h"
#include "content/arena/ArenaCameras.h"
#include "content/arena/ArenaDecor.h"
#include "content/arena/ArenaEnemies.h"
#include "content/arena/ArenaHud.h"
#include "content/arena/ArenaLoot.h"
#include "content/arena/ArenaBuildingItems.h"
#include "content/arena/ArenaMap.h"
#include "content/arena/ArenaPlayer.h"
#include "content/arena/ArenaSpawner.h"
#include "content/art/ArenaArt.h"
#include "core/Colliderable.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteLibrary.h"
#include "skills/SkillCatalogue.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {

// The run's own switches; everything that refers to other objects is set once they exist.
Template gameManagerTemplate(GameManager::GameMode mode) {
    return {"GameManager", [mode](GameObject& o) {
                auto& game = o.addComponent<GameManager>();
                game.gameName = "arena";
                game.gameMode = mode;
                game.revives().maxReviveTimes = kArenaMaxRevives;
                game.progress().xpTable = kArenaXpTable;
                game.weaponPrices = kArenaWeaponPrices;
                // The finished level opens the portal to "Win" rather than stopping on a screen.
                game.showPortalWhenLevelFinishing = true;
                game.autoSetMapBorders = true;
                game.exploration().needUpdateRegionExplored = true;
            }};
}

std::vector<SpritePtr> skillIcons(Engine& engine) {
    std::vector<SpritePtr> icons;
    auto& library = engine.system<SpriteLibrary>();
    for (const SkillCatalogueEntry& entry : skillCatalogue())
        if (!entry.iconName.empty()) icons.push_back(library.get(entry.iconName));
    return icons;
}

void connectMap(ArenaSceneRefs& scene, const ArenaMap& map) {
    scene.mapMainTilemap = map.floor;
    scene.mapBorderTopLeftPoint = map.topLeft;
    scene.mapBorderBottomRightPoint = map.bottomRight;
    scene.levelFinishedPortal = map.levelPortal;
    scene.globalLight = map.globalLight;
}

// Pickups answer only the player's collider: their trigger contacts with the crowds walking over
// them, the shots and each other would be found, paired and heard every step for nothing.
void pickupsMeetOnlyThePlayer(Engine& engine) {
    auto& physics = engine.system<PhysicsWorld>();
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layer != layers::Player) physics.ignoreLayerCollision(layers::Pickup, layer);
}

// Fighters and pickups spread their checks over frames by instance id (6 phases for contacts, 3
// for enemy behaviour). The bag's objects are made a whole number of 6 so that every object made
// after them keeps the phase it would have without the bag: a seeded run plays as it did before.
constexpr uint64_t kPhaseCycle = Colliderable::kCheckPhases;

// The player's bag, with its panel, and the pickups that fill it.
void carryTheBag(Engine& engine, GameManager& game) {
    GameObject& group = engine.createObject("Bag");
    const uint64_t first = group.instanceId();
    if (UIManager* ui = UIManager::of(&game)) buildArenaBag(*ui);
    placeBagPickups(engine, group);
    uint64_t made = engine.createObject("Spare", &group).instanceId() + 1 - first;
    for (; made % kPhaseCycle != 0; ++made) engine.createObject("Spare", &group);
}

GameManager& buildArena(Engine& engine, GameManager::GameMode mode) {
    registerArenaArt(engine);
    pickupsMeetOnlyThePlayer(engine);
    registerBuildingItemArt(engine);
    // Found by name when the manager is created, and kept across loads with it.
    auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
    // The profile outlives the run: a run credits its share of the coins it collected (its
    // counter starts at 0) and leaves talents, finished levels, experience and weapon level alone.
    saves.incrementCoin = true;
    saves.setLoadedCoin = false;
    auto& game = *engine.instantiate(gameManagerTemplate(mode)).component<GameManager>();
    game.SaveManager = saves;

    UIManager& ui = buildArenaHud(engine);
    game.UIManager = ui;
    // The interface is built after the manager (which starts first), so it is kept by hand.
    if (!engine.isKept(ui.gameObject())) engine.keepAcrossLoads(ui.gameObject());

    const ArenaMap map = buildArenaMap(engine);
    ArenaSceneRefs& scene = game.scene();
    connectMap(scene, map);
    assignLootTemplates(scene);
    scene.skillIcons = skillIcons(engine);
    scene.playerSprites = {engine.system<SpriteLibrary>().get("hero")};
    scene.buildingItems = arenaBuildingItems();

    Player& player = buildArenaPlayer(engine, map.spawnPoint->transform().position());
    game.player = player;

    const ArenaCameras cameras = buildArenaCameras(engine, player.gameObject());
    scene.bossCamera = cameras.boss;
    scene.bossDeathCamera = cameras.bossDeath;
    buildArenaVolumes(engine, scene);

    placeCrates(engine);
    placeTraps(engine);
    placeMimics(engine);
    placeClouds(engine);
    return game;
}

}  // namespace

GameManager& buildArenaRun(Engine& engine) {
    GameManager& game = buildArena(engine, GameManager::GameMode::Game);
    // A run carries the player's bag; editing the map does not.
    carryTheBag(engine, game);
    buildArenaSpawner(engine);
    return game;
}

void buildArenaScene(Engine& engine) { buildArenaRun(engine); }

GameManager& buildArenaForEditing(Engine& engine) { return buildArena(engine, GameManager::GameMode::MapEditor); }

}  // namespace minicade::content

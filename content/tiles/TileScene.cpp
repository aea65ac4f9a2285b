/*
 * Puts the tile scene together and takes it down again. buildTileScene registers the art, builds
 * the camera, save manager and interface, then the game manager, and last the tile manager, which
 * is given references to all that came before and then its levels. The order matters: sprites are
 * fetched by name and must be registered first, and each manager is wired to objects that must
 * already exist. leaveTileScene gives the kept objects back to the scene before it loads the start
 * menu.
 */
#include "content/tiles/TileScene.h"

#include "content/tiles/TileArt.h"
#include "content/tiles/TileHud.h"
#include "content/tiles/TileTemplates.h"
#include "core/GameManager.h"
#include "services/SaveManager.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Files.h"
#include "tiles/LevelChooseMenu.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {

using ThreeTilesMatch::ThreeTilesMatchGameManager;

// With a half height of 4.2 around y -1.3 the camera sees y from -5.5 to 2.9. The slot bar shares
// the camera's x, so it is centred on the screen; moving one means moving the other.
constexpr Vec3 kCameraPosition{0.4f, -1.3f, -10};
constexpr float kCameraHalfHeight = 4.2f;
constexpr Vec3 kSlotBarPosition{0.4f, -2.1f, 0};

// The tile scene's game manager: its screens, switches and reports, without an arena to run.
GameManager& buildGameManager(Engine& engine, const TileSceneOptions& options) {
    // The options are captured by reference, which holds only because the template is used up
    // before this function returns. It must not be stored for later.
    Template t{"GameManager", [&options](GameObject& o) {
                   auto& game = o.addComponent<GameManager>();
                   game.gameName = "tiles";
                   game.isDebug = options.debug;
                   game.networkingEnabled = options.networking;
                   game.heartbeat().heartbeatEnabled = false;
               }};
    return *engine.instantiate(t).component<GameManager>();
}

GameObject& buildSlotBar(Engine& engine) {
    GameObject& bar = engine.createObject("MatchingArea");
    bar.transform().position(kSlotBarPosition);
    // The low sorting order draws the bar behind the tiles lying in its wells.
    bar.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get("tile_slot_bar")).sortingOrder(-10);
    // Starts hidden; the UI manager and the tile manager are both given this same object.
    bar.setActive(false);
    return bar;
}

ParticleEffect& buildMatchParticle(Engine& engine) {
    GameObject& o = engine.createObject("MatchedParticle");
    auto& particle = o.addComponent<ParticleEffect>();
    particle.settings.duration = 0.2f;
    particle.settings.burst = 24;
    // A rate of zero leaves the burst as the only source: 24 sparks at once, each gone after half
    // a second.
    particle.settings.rate = 0;
    particle.settings.lifetime = 0.5f;
    particle.settings.speed = 2.5f;
    particle.settings.startSize = 0.18f;
    particle.settings.startColor = Color::rgba8(255, 235, 140);
    particle.settings.sprite = engine.system<SpriteLibrary>().get("tile_spark");
    particle.settings.sortingOrder = 1000;
    return particle;
}

// Levels given in the options replace the folder's entirely; the two are not mixed.
void loadLevels(ThreeTilesMatchGameManager& tiles, const TileSceneOptions& options) {
    std::vector<ThreeTilesMatch::LevelFile> levels =
        options.levels.empty() ? ThreeTilesMatch::readLevelFolder(assetFolder() / "tiles") : options.levels;
    if (levels.empty()) Log::warning("the tile game has no levels");
    // Text and source are pushed together, so one index means the same level in both lists.
    for (auto& level : levels) {
        tiles.tilesConfigText.push_back(level.text);
        tiles.levelSources.push_back(level.source);
    }
    // Parses each level once just to report its errors at the start. A rejected level stays in the
    // list, so the others keep their numbers: if the second of three is broken, the third is still
    // index 2.
    for (int i = 0; i < tiles.levelCount(); ++i)
        for (const auto& e : tiles.parseLevel(i).errors)
            Log::error("tile level rejected: {0}", ThreeTilesMatch::describeLevelError(tiles.levelSource(i), e));
}

// Started straight into the tile scene there is no coordinator from the start menu; one of the
// scene's own lets the undo be bought all the same.
void ensureAdsCoordinator(Engine& engine) {
    // A coordinator that already exists is used as it is, so there are never two made by coming
    // here from the start menu.
    if (RewardedAdsInitializer::instance) return;
    engine.createObject("AdsManager").addComponent<RewardedAdsInitializer>();
}

}  // namespace

void buildTileScene(Engine& engine, const TileSceneOptions& options) {
    // Must come first: the slot bar and the match particle below fetch their sprites from the
    // library by name.
    registerTileArt(engine);
    setLayerName(kTileLayer, "Tiles");
    Camera::createMain(engine, kCameraPosition, kCameraHalfHeight, Color::rgba8(46, 110, 96));
    auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
    TileHud hud = buildTileHud(engine);
    // Before the game manager: the coordinator mutes the log when it starts, and the game
    // manager, starting after it, sets the log switch of its own.
    ensureAdsCoordinator(engine);
    GameManager& game = buildGameManager(engine, options);
    game.SaveManager = saves;
    game.UIManager = *hud.ui;

    GameObject& bar = buildSlotBar(engine);
    hud.ui->matchingArea = bar;
    GameObject& hero = buildTileHero(engine);

    auto& tiles = engine.createObject("ThreeTilesMatchGameManager").addComponent<ThreeTilesMatchGameManager>();
    tiles.mode = options.mode;
    tiles.isDebug = options.debug;
    tiles.uiManager = *hud.ui;
    tiles.matchingArea = bar;
    tiles.matchedParticle = buildMatchParticle(engine);
    // The filter takes a bit mask, not a layer number: layer 13 becomes 1 << 13, or 8192. The
    // tiles' colliders must be on that layer to be found.
    tiles.filter = ContactFilter::layers(1u << kTileLayer, false);
    tiles.tilePrefab = tileTemplate();
    tiles.cardSprites = tilePictures(engine);
    tiles.enemyPrefab = tileEnemyTemplate();
    tiles.enemySpawnPoint = kTileEnemySpawnPoint;
    tiles.enemyHpBar = hud.enemyHpBar;
    tiles.noWinningOrderDialog = hud.noWinningOrderDialog;
    tiles.player = hero;
    loadLevels(tiles, options);
}

// Objects that are missing or were not kept are passed over. The UI manager takes the canvas and
// the audio manager with it, as they are its children. The load has to come after the loop, or the
// kept objects would survive into the start menu.
void leaveTileScene(Engine& engine) {
    // The game manager keeps itself, the UI manager and the save manager across loads; handed
    // back, they end with this scene.
    for (const char* name : {"GameManager", "UIManager", "SaveManager"})
        if (GameObject* o = engine.find(name); o && engine.isKept(*o)) engine.moveToActiveScene(*o);
    engine.loadScene(0);
}

}  // namespace minicade::content

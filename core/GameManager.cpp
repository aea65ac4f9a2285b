/*
 * Runs one arena from creation to the return to the menu or a restart. Creation settles which
 * manager survives a scene load, and start then sets up the scene, the map borders and the chests,
 * loads the saved state and stands the edited map. After that, control comes from calls and from
 * routines for level-ups, the heartbeat, exploration and the portal. Pausing goes through a shared
 * set of holds, and time runs again only when the last hold is gone. Scene references, the player
 * and the UI may be absent, so most steps test them first.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>

#include "core/LootDrop.h"
#include "core/MapEditorView.h"
#include "core/RunContext.h"
#include "core/Player.h"
#include "core/RegionalPickup.h"
#include "core/RewardedAdvertView.h"
#include "core/RunTimerView.h"
#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "core/UIManagerView.h"
#include "services/Util.h"
#include "core/Weapon.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/Light2D.h"
#include "platform/tilemap/Tilemap.h"

namespace minicade {

GameManager* GameManager::instance = nullptr;

// ---------------------------------------------------------------- start

void GameManager::onCreate() {
    if (instance && instance != this) {
        // A manager kept from an earlier run meets the fresh scene's one: the newcomer and its
        // companions go, the kept set stays.
        duplicate_ = true;
        if (player) engine().destroy(player->gameObject());
        if (UIManager) engine().destroy(UIManager->gameObject());
        if (SaveManager) engine().destroy(SaveManager->gameObject());
        engine().destroy(gameObject());
        return;
    }
    instance = this;
    engine().system<RunContext>().join(*this);
    // The address is handed over, not the value, so a later change of networkingEnabled is seen
    // through the switch. onDestroy has to withdraw this pointer again.
    Util::networkingSwitch(&networkingEnabled);
    engine().keepAcrossLoads(gameObject());
    for (const char* name : {"UIManager", "SaveManager"})
        if (GameObject* o = engine().find(name)) engine().keepAcrossLoads(*o);
}

void GameManager::onDestroy() {
    // A rejected newcomer never became the instance, so its destruction must not undo what the
    // surviving manager registered.
    if (instance != this) return;
    instance = nullptr;
    if (auto* run = engine().findSystem<RunContext>()) run->leave(*this);
    // The switch is cleared only while it still points into this object. Left in place it would
    // dangle; cleared blindly it could cut off another manager's flag.
    if (Util::networkingSwitch() == &networkingEnabled) Util::networkingSwitch(nullptr);
}

void GameManager::onStart() {
    // A duplicate may still reach its start step before its destruction takes effect. Going on
    // would start a second heartbeat and load the state twice.
    if (duplicate_) return;
    if (!SaveManager) SaveManager = SaveManager::Instance;
    Log::enabled(logEnabled);
    startRoutine(Util::callApi("/gameStart", OrderedStringMap{{"gameName", gameName}}));
    if (scene_.volume) scene_.volume->profile() = scene_.mainVolumeProfile;
    if (scene_.pauseVolume) scene_.pauseVolume->profile() = scene_.pauseVolumeProfile;
    if (scene_.playerDamagedVolume) scene_.playerDamagedVolume->profile() = scene_.playerDamagedVolumeProfile;
    if (networkingEnabled) startRoutine(heartbeatLoop());
    ArenaSceneRefs& s = scene_;
    if (s.mapBorderTopLeftPoint) s.mapBorderTopLeftPointPosition = s.mapBorderTopLeftPoint->transform().position();
    if (s.mapBorderBottomRightPoint)
        s.mapBorderBottomRightPointPosition = s.mapBorderBottomRightPoint->transform().position();
    if (autoSetMapBorders) setUpMapFromTilemap();
    if (Camera* cam = Camera::main(engine())) {
        cam->gameObject().setActive(false);
        cam->gameObject().setActive(true);
    }
    if (scene_.bossCamera) scene_.bossCamera->enabled(false);
    if (scene_.bossDeathCamera) scene_.bossDeathCamera->enabled(false);
    if (gameMode == GameMode::MapEditor) applyMapEditorMode();
    // An exception from the load is logged and swallowed here, so a broken save does not keep the
    // map from being loaded below.
    try {
        LoadState();
    } catch (const std::exception& e) {
        Log::error("loading the state failed: {0}", e.what());
    }
    LoadMap();
}

// Takes the floor's cell bounds as the arena's borders, converted to world positions. Width and
// height are therefore world units: corners at (-10, -5) and (20, 10) give 30 by 15. The chests
// are placed with the cell bounds instead.
void GameManager::setUpMapFromTilemap() {
    if (!scene_.mapMainTilemap) {
        Log::error("autoSetMapBorders is set but the arena has no floor tile map");
        return;
    }
    CellBounds b = scene_.mapMainTilemap->cellBounds();
    scene_.mapBorderBottomLeftPointPosition = scene_.mapMainTilemap->cellToWorld({b.xMin, b.yMin});
    scene_.mapBorderTopRightPointPosition = scene_.mapMainTilemap->cellToWorld({b.xMax, b.yMax});
    scene_.tilemapWidth = scene_.mapBorderTopRightPointPosition.x - scene_.mapBorderBottomLeftPointPosition.x;
    scene_.tilemapHeight = scene_.mapBorderTopRightPointPosition.y - scene_.mapBorderBottomLeftPointPosition.y;
    stonePadsCollected.fill(false);
    placeStonePadChests(b.xMin, b.yMin, b.xMax, b.yMax);
    // The loop reads the bottom-left border and the map size, so it starts only after they are set
    // and the grid has its full size.
    if (exploration_.needUpdateRegionExplored) {
        exploration_.regionExplored.assign(ExplorationGrid::kExploredSize, {});
        startRoutine(explorationLoop());
    }
}

// Splits the floor into three by three regions and puts one chest on a random valid cell of each.
// The division is whole: xMin -10 and xMax 21 give 31 / 3 = 10, so columns start at -10, 0 and 10
// and the last leftover cell column belongs to no region.
void GameManager::placeStonePadChests(int xMin, int yMin, int xMax, int yMax) {
    if (!scene_.stonePadChestPrefab) return;
    const int xUnit = (xMax - xMin) / 3, yUnit = (yMax - yMin) / 3;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            auto cells =
                Util::getValidTilePositions(*scene_.mapMainTilemap, xMin + c * xUnit, yMin + r * yUnit, xUnit, yUnit);
            if (cells.empty()) continue;  // a region without floor gets no chest
            Vec2i cell = cells[static_cast<size_t>(engine().random().range(0, static_cast<int>(cells.size())))];
            Vec3 at = scene_.mapMainTilemap->cellToWorld(cell);
            GameObject& chest = engine().instantiate(scene_.stonePadChestPrefab, at);
            // Regions are numbered up each column first, from 0 to 8: column 2, row 1 is 3 * 2 + 1
            // = 7. The range matches the nine entries of stonePadsCollected.
            givePadItsRegion(chest, 3 * c + r);
            scene_.stonePadChests.emplace_back(chest);
        }
}

// The chest's first loot entry becomes a copy whose stone pad knows the chest's region.
void GameManager::givePadItsRegion(GameObject& chest, int region) {
    auto* loot = chest.component<LootDrop>();
    if (!loot || loot->dropTemplates().empty()) {
        Log::warning("stone-pad chest of region {0} has no loot entry for its pad", region);
        return;
    }
    // Copied out before the entry is overwritten. The new builder captures this copy by value, so
    // it still works after this method has returned and does not call itself.
    Template original = loot->dropTemplates().front();
    loot->dropTemplates().front() = Template{original.name, [original, region](GameObject& o) {
                                           // The original builder runs first, because the pad
                                           // component can be found only once it has been built.
                                           if (original.build) original.build(o);
                                           if (auto* pad = o.component<RegionalPickup>()) pad->region(region);
                                           o.setActive(false);
                                       }};
}

void GameManager::applyMapEditorMode() {
    // The view stops following the player and stays where it is, so the editor can scroll it.
    std::vector<VirtualCamera*> views;
    engine().findObjectsOfType(views);
    for (VirtualCamera* v : views) {
        // Read before the follow target is dropped, then used as the fixed position. The view
        // keeps its own z, so only x and y move.
        Vec2 at = v->lookAt();
        v->follow(nullptr);
        Vec3 p = v->transform().position();
        v->transform().position({at.x, at.y, p.z});
    }
    if (scene_.globalLight) scene_.globalLight->intensity(1);
    if (scene_.touchPad) scene_.touchPad->setActive(false);
    if (player) {
        // Added to the current multiplier rather than replacing it: 1 becomes 2.5.
        player->speedMultiple(player->speedMultiple() + 1.5f);
        player->maxHitPoint(100000);
    } else {
        Log::error("map editor mode: there is no player to adjust");
    }
}

void GameManager::onFrame() {
    if (duplicate_ || isMobile) return;
    // In the editor, Escape first lets go of what the mouse holds; only then does it open the menu.
    if (MapEditorView* editor = RunContext::mapEditorOf(engine()); editor && editor->tookEscape()) return;
    if (engine().system<Input>().keyDown(Key::Escape) && UIManager) UIManager->toggleMenu();
}

// The editor may be null, as in a normal run; the items are then stood without one.
void GameManager::LoadMap() { editedMap_.load(engine(), scene_.buildingItems, RunContext::mapEditorOf(engine())); }

// ---------------------------------------------------------------- counters and levels

void GameManager::pesos(int value) {
    m_pesos = value;
    OnUIChange();
}

void GameManager::killCount(int value) {
    m_killCount = value;
    OnUIChange();
}

void GameManager::OnUIChange() {
    if (UIManager) UIManager->UIUpdate();
}

// The level is derived from the experience, so comparing it before and after the addition shows
// how many levels were crossed. Going from level 3 to level 5 starts a single OnLevelUp(2), which
// handles both in turn; a grant that crosses none starts nothing.
void GameManager::GrantXP(int xp) {
    int before = GetCurrentLevel();
    progress_.experience += xp;
    OnUIChange();
    int gained = GetCurrentLevel() - before;
    if (gained > 0) startRoutine(OnLevelUp(gained));
}

Routine GameManager::OnLevelUp(int levels) {
    for (int i = 0; i < levels; ++i) {
        Vec3 at = player ? player->transform().position() : transform().position();
        ShowText("LEVEL UP!", 30, Color::yellow(), at, {0, 0.5f, 0}, 2);
        if (player) player->OnLevelUp();
        OnUIChange();
        co_await wait(1);
        // Taken under its own hold, so releasing another pause reason does not start time while
        // the skill choice still holds it.
        PauseGame(PauseHold::SkillChoice);
        if (UIManager) UIManager->showChooseSkillPanel();
        // ResumeGame shows the touch pad again once no hold is left.
        if (scene_.touchPad) scene_.touchPad->setActive(false);
    }
}

// The current weapon level is the index of the price for the next one. With three prices, levels 0
// to 2 can be upgraded and level 3 is refused. Having exactly the price is enough, and a refusal
// changes nothing.
bool GameManager::TryUpgradeWeapon() {
    if (!weapon) return false;
    int level = weapon->weaponLevel;
    if (level < 0 || level >= static_cast<int>(weaponPrices.size())) return false;
    int price = weaponPrices[static_cast<size_t>(level)];
    if (m_pesos < price) return false;
    // The field is changed directly, without the pesos setter, so the refresh has to be called by
    // hand.
    m_pesos -= price;
    OnUIChange();
    weapon->UpgradeWeapon();
    return true;
}

// ---------------------------------------------------------------- pause, level end, death

void GameManager::PauseGame(PauseHold why) {
    pauses_.addHold(why);
    engine().time().timeScale(0);
}

// Releases one reason and restarts time only if no other remains. If Death and SkillChoice both
// hold, releasing SkillChoice leaves the time scale at 0 and the touch pad untouched.
void GameManager::ResumeGame(PauseHold why) {
    pauses_.removeHold(why);
    if (paused()) return;
    if (gameMode != GameMode::MapEditor && scene_.touchPad) scene_.touchPad->setActive(true);
    engine().time().timeScale(1);
}

// Goes back to 0 during a pause, so a slow motion that ends while a panel holds the game does not
// set it running.
void GameManager::restoreTimeScale() { engine().time().timeScale(paused() ? 0.f : 1.f); }

// There are two endings: with the portal the game keeps running and the portal is revealed;
// without it the game is paused and the finish animation is shown.
void GameManager::LevelFinished() {
    if (showPortalWhenLevelFinishing) {
        startRoutine(revealPortal());
        return;
    }
    if (scene_.touchPad) scene_.touchPad->setActive(false);
    PauseGame(PauseHold::LevelFinished);
    if (UIManager) UIManager->ShowLevelFinishedAnimation();
}

Routine GameManager::revealPortal() {
    if (scene_.bossCamera) {
        scene_.bossCamera->follow(scene_.levelFinishedPortal.get());
        // Raised relative to its present value and lowered by the same 2 at the end, so the
        // configured priority comes back. The portal appears two seconds in and stays in view for
        // one more.
        scene_.bossCamera->priority(scene_.bossCamera->priority() + 2);
    }
    co_await wait(2);
    if (scene_.levelFinishedPortal) scene_.levelFinishedPortal->setActive(true);
    co_await wait(1);
    // Tested again, because the camera may have gone during the waits.
    if (scene_.bossCamera) scene_.bossCamera->priority(scene_.bossCamera->priority() - 2);
}

void GameManager::LevelNotFinishBackToMainMenu() {
    if (UIManager) UIManager->showLeaveLevelConfirm();
}

// Moves the kept objects back into the active scene so that the next load removes them with it. It
// must run before loadScene; otherwise this manager would survive and the new scene's manager
// would reject itself as a duplicate. The root is moved because the object may sit deeper in a
// hierarchy.
void GameManager::handBackKeptObjects() {
    if (player) engine().moveToActiveScene(player->gameObject().transform().root().gameObject());
    if (UIManager) engine().moveToActiveScene(UIManager->gameObject().transform().root().gameObject());
    engine().moveToActiveScene(gameObject().transform().root().gameObject());
    if (SaveManager) engine().moveToActiveScene(SaveManager->gameObject().transform().root().gameObject());
}

void GameManager::BackToMainMenu(float rewardRatio) {
    // Saved first, while the run's objects are still in place.
    if (SaveManager) SaveManager->SaveGame(this, rewardRatio);
    handBackKeptObjects();
    engine().loadScene(0);
    // Clearing every hold lets the ResumeGame below set the time scale to 1 whatever the reason
    // for the pause was. With a LevelFinished or Death hold left over, it would return early and
    // time would stay stopped.
    pauses_.clearHolds();
    ResumeGame();
}

// Unlike BackToMainMenu, this saves nothing before the scene is loaded.
void GameManager::Restart() {
    handBackKeptObjects();
    if (restartSceneName.empty()) engine().loadScene(1);
    else engine().loadScene(restartSceneName);
    pauses_.clearHolds();
    ResumeGame();
}

void GameManager::Respawn() {
    if (networkingEnabled) startRoutine(Util::callApi("/respawn"));
    if (UIManager) UIManager->HideDeathAnimation();
    if (player) player->Respawn();
    // Counted when the respawn happens, not when the advert is requested, so a request that never
    // leads to a respawn uses up no revive.
    ++revives_.currentReviveTimes;
    if (scene_.touchPad) scene_.touchPad->setActive(true);
    // Only the Death hold is released; a pause held for another reason goes on.
    ResumeGame(PauseHold::Death);
}

void GameManager::tryRevive() {
    if (revives_.currentReviveTimes >= revives_.maxReviveTimes) return;
    RewardedAdvertView* ads = RewardedAdvertView::instance;
    // The notice appears both when there is no coordinator and when its advert is not ready. In
    // the second case the request below is still made.
    if ((!ads || !ads->ready()) && UIManager) UIManager->showAdsNotWorking();
    if (!ads) {
        Log::warning("no advert coordinator in this scene; the revive cannot be offered");
        return;
    }
    Log::info("play ads: {0}", ads->placement());
    // The callback may run after this arena has ended, so it holds a Ref, which it tests, instead
    // of a bare this.
    ads->showForRevive([game = Ref<GameManager>(this)] {
        if (game) game->Respawn();
        else Log::warning("no arena is running; the revive reward is skipped");
    });
}

void GameManager::playAds() {
    if (auto* ads = RewardedAdvertView::instance) ads->showRewardedVideo();
}

void GameManager::setLevelFinished(int level) {
    // Only level 1 has a finished flag here; other numbers are ignored. The flag is set in the
    // loaded data, and writing it out is left to a later save.
    if (level != 1 || !SaveManager) return;
    SaveManager->loadedSaveData.level1Finished = true;
}

void GameManager::SaveState(float rewardRatio) {
    if (SaveManager) SaveManager->SaveGame(this, rewardRatio);
}

// The level is not stored, since it follows from the experience. A missing weapon or player is
// recorded as 0, and rage loses its fraction: 12.9 is recorded as 12.
Save GameManager::runRecord() const {
    Save run;
    run.pesos = pesos();
    run.WeaponLevel = weapon ? weapon->weaponLevel : 0;
    run.rage = player ? clampedInt(std::trunc(player->rage)) : 0;
    run.experience = progress_.experience;
    return run;
}

void GameManager::takeRunRecord(const Save& profile, bool withCoins) {
    // Without withCoins the run keeps the coins it has, while experience, weapon level and rage
    // are still replaced.
    if (withCoins) pesos(profile.pesos);
    // Assigned directly rather than through GrantXP, so restoring a profile starts no level-up
    // text or skill choice.
    progress_.experience = profile.experience;
    if (weapon) weapon->SetWeaponLevel(profile.WeaponLevel);
    if (player) player->rage = static_cast<float>(profile.rage);
}

void GameManager::LoadState() {
    Log::info("Loading state...");
    if (SaveManager) SaveManager->LoadGame(this);
    // Read after the load, because the level follows from the experience that the load may have
    // replaced.
    int level = GetCurrentLevel();
    if (player) {
        if (level != 1) player->SetLevel(level);
        if (GameObject* spawn = engine().find("SpawnPoint")) player->transform().position(spawn->transform().position());
    }
    OnUIChange();
}

// ---------------------------------------------------------------- heartbeat and exploration

std::string GameManager::timerText() const {
    return RunTimerView::currentText();
}

Routine GameManager::heartbeatLoop() {
    // With no intervals there is nothing to schedule, so the routine ends for good.
    if (heartbeat_.heartbeatIntervals.empty()) co_return;
    for (;;) {
        // Each send restarts the count towards the next interval, which ends this inner loop. With
        // intervals 5, 10 and 30 the heartbeats fall at 5, 15 and 45 counted seconds.
        while (heartbeat_.heartbeatDue()) {
            startRoutine(Util::heartbeat(OrderedStringMap{{"survive_time", timerText()}}));
            heartbeat_.heartbeatSent();
        }
        while (!heartbeat_.heartbeatEnabled) co_await wait(0.5);
        // Counted before the wait but checked after it, so a count of 5 is first seen when five
        // one-second waits have passed.
        heartbeat_.secondCounted();
        co_await wait(1);
    }
}

Routine GameManager::explorationLoop() {
    for (;;) {
        markExplored();
        co_await wait(2);
    }
}

void GameManager::markExplored() {
    // Without a player the mark is skipped, but the loop keeps running and resumes marking once
    // there is one.
    if (!player) return;
    const ArenaSceneRefs& s = scene_;
    exploration_.markExploredAround(player->transform().position(), s.mapBorderBottomLeftPointPosition, s.tilemapWidth,
                                    s.tilemapHeight);
}

// ---------------------------------------------------------------- bullets and texts

GameObject* GameManager::createBullet(const Template& bulletPrefab) { return bulletPools_.takeBullet(engine(), bulletPrefab); }

void GameManager::releaseBulletToPool(GameObject& bullet) { bulletPools_.releaseBullet(engine(), bullet); }

FloatingText* GameManager::ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                                    float duration) {
    // Returns null when there is no UI manager, so callers that use the text must test it.
    return UIManager ? UIManager->ShowText(msg, fontSize, color, position, motion, duration) : nullptr;
}

}  // namespace minicade

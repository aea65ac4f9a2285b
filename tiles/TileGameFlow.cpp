// The life of a tile game around its board: starting a level, the next one, a restart, the way
// back to the level menu, the fight mode's enemy and strikes, the undo of the last pick and the
// shuffle.
#include <algorithm>
#include <numeric>

#include "core/Damag.h"
#include "core/GameManager.h"
#include "services/ServerApi.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/Tile.h"
#include "ui/HealthBar.h"
#include "ui/UIManager.h"

namespace minicade::ThreeTilesMatch {

namespace {
constexpr float kBattleMove = 1.f;
constexpr float kEnemyWalkIn = 2.f;
constexpr float kStrikeDelay = 0.6f;
constexpr Vec3 kPlayerBattlePosition{-0.8f, -5, 0};
constexpr float kPlayerBattleScale = 1.2f;
constexpr int kLastTilesBonus = 5;

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

bool debugSwitch() { return GameManager::instance && GameManager::instance->isDebug; }
}  // namespace

// ---------------------------------------------------------------- levels

void ThreeTilesMatchGameManager::startGame(int level) {
    if (uiManager) {
        show(uiManager->startButton, false);
        show(uiManager->revertButton, true);
        show(uiManager->matchingArea, true);
        show(uiManager->backButton, true);
    }
    currentLevel = level;
    clearTiles();
    generateTiles(level);
    if (mode == GameMode::Fight) prepareBattle();
}

void ThreeTilesMatchGameManager::nextLevel() {
    if (!hasNextLevel() || !levelAvailable(currentLevel + 1)) {
        // After the last level (or before one that cannot be played) the way leads to the menu.
        Log::info("no playable level after level index {0}; back to the level menu", currentLevel);
        backToMainMenu();
        return;
    }
    ++currentLevel;
    clearTiles();
    generateTiles(currentLevel);
    if (mode == GameMode::Fight) createEnemy();
}

void ThreeTilesMatchGameManager::restartLevel() {
    clearTiles();
    generateTiles(currentLevel);
}

void ThreeTilesMatchGameManager::backToMainMenu() {
    clearTiles();
    if (uiManager) {
        show(uiManager->revertButton, false);
        show(uiManager->matchingArea, false);
        show(uiManager->startButton, true);
    }
    if (mode != GameMode::Fight) return;
    show(enemyHpBar, false);
    if (enemy) engine().destroy(*enemy);
    enemy.reset();
    if (player) {
        auto& tweens = engine().system<Tweens>();
        tweens.moveTo(*player, playerOriginalPos, kBattleMove);
        tweens.scaleTo(*player, {playerOriginalScale, playerOriginalScale, 0}, kBattleMove);
    }
}

// ---------------------------------------------------------------- fight mode

void ThreeTilesMatchGameManager::createEnemy() {
    // The enemy of the level before goes, so that only one stands in the fight.
    if (enemy) engine().destroy(*enemy);
    enemy.reset();
    if (!enemyPrefab) {
        Log::warning("the fight mode has no enemy template; matches strike nothing");
        return;
    }
    GameObject& created = engine().instantiate(enemyPrefab, enemySpawnPoint);
    created.setActive(true);
    enemy = &created;
    if (HealthBar* bar = enemyHpBar ? enemyHpBar->component<HealthBar>() : nullptr) {
        bar->owner = &created;
        bar->bindOwner();
        bar->UpdateHUD();
    }
    Vec3 p = created.transform().position();
    engine().system<Tweens>().moveTo(created, {p.x - kEnemyWalkIn, p.y, p.z}, kBattleMove);
}

void ThreeTilesMatchGameManager::prepareBattle() {
    createEnemy();
    if (player) {
        playerOriginalPos = player->transform().position();
        playerOriginalScale = player->transform().localScale().x;
        auto& tweens = engine().system<Tweens>();
        tweens.moveTo(*player, kPlayerBattlePosition, kBattleMove);
        float s = kPlayerBattleScale * playerOriginalScale;
        tweens.scaleTo(*player, {s, s, 0}, kBattleMove);
    }
    Ref<GameObject> bar = enemyHpBar;
    engine().system<Tweens>().delayedCall(kBattleMove, [bar] { show(bar, true); }, &gameObject());
}

Routine ThreeTilesMatchGameManager::delayAttack() {
    const uint64_t board = boardId_;
    co_await wait(kStrikeDelay);
    if (board == boardId_) attack();
}

void ThreeTilesMatchGameManager::attack() {
    if (player)
        if (auto* animator = player->componentInChildren<Animator>()) animator->setTrigger("attack");
    if (!enemy) {
        Log::info("no enemy to strike");
        return;
    }
    Damag strike;
    strike.damageAmount = currentLevelEachDamage + (numberOfTiles < 3 ? kLastTilesBonus : 0);
    fightDamageDealt_ += strike.damageAmount;
    playSound("tile_strike");
    enemy->send("ReceiveDamage", strike);
}

// ---------------------------------------------------------------- undo

void ThreeTilesMatchGameManager::tryRevert() {
    if (prevTileGOStack.empty()) {
        Log::info("nothing to take back; no advert is shown");
        return;
    }
    if (debugSwitch()) {
        startRoutine(delayRevertAction(0.5f, 0.6f));
        return;
    }
    RewardedAdsInitializer* ads = RewardedAdsInitializer::instance;
    if (!ads || !ads->adsReady)
        if (uiManager && uiManager->adsNotWorkingConfirmDialog) uiManager->adsNotWorkingConfirmDialog->setActive(true);
    if (!ads) {
        Log::warning("no advert coordinator in this scene; the undo is not offered");
        return;
    }
    Log::info("play ads: {0}", RewardedAdsInitializer::PlacementId);
    ads->currentAdsIntention = RewardedAdsInitializer::AdsIntention::RevertAction;
    ads->showRewardedVideo();
}

Routine ThreeTilesMatchGameManager::delayRevertAction(float delay, float duration) {
    // Also run as a routine of the advert coordinator, which may outlive this manager.
    Ref<ThreeTilesMatchGameManager> self(this);
    co_await wait(delay);
    if (self) self->revertAction(duration);
}

void ThreeTilesMatchGameManager::revertAction(float duration) {
    Tile* tile = nullptr;
    Vec3 back{};
    std::vector<Ref<Tile>> freed;
    while (!tile && !prevTileGOStack.empty()) {
        GameObject* o = prevTileGOStack.back().get();
        back = prevTilePosStack.back();
        freed = prevFreedStack_.empty() ? std::vector<Ref<Tile>>{} : std::move(prevFreedStack_.back());
        prevTileGOStack.pop_back();
        prevTilePosStack.pop_back();
        if (!prevFreedStack_.empty()) prevFreedStack_.pop_back();
        Tile* t = o ? tileOf(*o) : nullptr;
        if (t && inBar(*t)) tile = t;
    }
    if (!tile) return;
    coverAgain(freed);
    moveTile(tile->gameObject(), back, duration);
    ++numberOfTiles;
    if (BoxCollider* c = tile->collider()) c->enabled(true);
    std::erase_if(tileMatchingList, [&](const Ref<Tile>& r) { return r.get() == tile; });
    FillTile();
    startRoutine(delayUpdateTilesDisplay(duration));
    ++undoCount_;
    startRoutine(Util::callApi("/revertAction"));
}

// The tiles a pick freed rose one layer; with the picked tile back on them they go down again,
// so the mask update sees them covered instead of level with the tile that lies on them.
void ThreeTilesMatchGameManager::coverAgain(const std::vector<Ref<Tile>>& freed) {
    for (const Ref<Tile>& t : freed) {
        if (!t || inBar(*t) || !t->collider() || !t->collider()->enabled()) continue;
        Vec3 p = t->transform().position();
        t->transform().position({p.x, p.y, p.z - 1});
        t->isOverlapped = true;
    }
}

Routine ThreeTilesMatchGameManager::delayUpdateTilesDisplay(float delay) {
    const uint64_t board = boardId_;
    co_await wait(delay);
    if (board == boardId_) updateTilesDisplay();
}

// ---------------------------------------------------------------- shuffle

void ThreeTilesMatchGameManager::shuffle() {
    struct Place {
        Vec3 position;
        int picture, background, mask;
    };
    std::vector<Tile*> board;
    for (const Ref<Tile>& t : tiles)
        if (Tile* tile = t.get(); tile && !inBar(*tile) && tile->collider() && tile->collider()->enabled())
            board.push_back(tile);
    std::vector<Place> places;
    for (Tile* t : board) {
        auto order = [](const Ref<SpriteRenderer>& r) { return r ? r->sortingOrder() : 0; };
        places.push_back({t->transform().position(), order(t->cardImageRenderer), order(t->cardBackgroundRenderer),
                          order(t->maskRenderer)});
    }
    std::vector<uint64_t> keys(board.size());
    for (uint64_t& k : keys) k = engine().random().next();
    std::vector<size_t> order(board.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    for (size_t i = 0; i < board.size(); ++i) {
        const Place& p = places[order[i]];
        board[i]->transform().position(p.position);
        board[i]->sortingOrders(p.background, p.picture, p.mask);
        // A tile in a new place is judged afresh, as on a new board.
        board[i]->isOverlapped = true;
    }
    // Places recorded for undo now belong to other tiles.
    clearUndoHistory();
    updateTilesDisplay();
}

}  // namespace minicade::ThreeTilesMatch

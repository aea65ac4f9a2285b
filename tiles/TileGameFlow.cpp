// The life of a tile game around its board: starting a level, the next one, a restart, the way
// back to the level menu, the fight mode's enemy and strikes, the undo of the last pick and the
// shuffle, and the buying of the undo and the hint with an advert.
#include <algorithm>
#include <numeric>

#include "core/Damag.h"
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
#include "tiles/TileHint.h"
#include "ui/HealthBar.h"
#include "ui/UIManager.h"

namespace minicade::ThreeTilesMatch {

namespace {
// The fight's moves all take this long, and the enemy's bar waits for the same time in
// prepareBattle, so it appears as the walk-in ends.
constexpr float kBattleMove = 1.f;
constexpr float kEnemyWalkIn = 2.f;
constexpr float kStrikeDelay = 0.6f;
constexpr Vec3 kPlayerBattlePosition{-0.8f, -5, 0};
constexpr float kPlayerBattleScale = 1.2f;
constexpr int kLastTilesBonus = 5;

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Asks for the video whose reward carries `intention` out; with none loaded the player is told,
// and the request still goes out.
void buyWithAdvert(RewardedAdsInitializer::AdsIntention intention, UIManager* ui, const char* what) {
    RewardedAdsInitializer* ads = RewardedAdsInitializer::instance;
    if (!ads || !ads->adsReady)
        if (ui && ui->adsNotWorkingConfirmDialog) ui->adsNotWorkingConfirmDialog->setActive(true);
    if (!ads) {
        Log::warning("no advert coordinator in this scene; the {0} is not offered", what);
        return;
    }
    Log::info("play ads: {0}", RewardedAdsInitializer::PlacementId);
    ads->currentAdsIntention = intention;
    ads->showRewardedVideo();
}
}  // namespace

// ---------------------------------------------------------------- levels

void ThreeTilesMatchGameManager::showPlayControls() {
    if (!uiManager) return;
    show(uiManager->startButton, false);
    show(uiManager->revertButton, true);
    show(uiManager->matchingArea, true);
    show(uiManager->backButton, true);
}

void ThreeTilesMatchGameManager::startGame(int level) {
    showPlayControls();
    currentLevel = level;
    made_.reset();
    clearTiles();
    generateTiles(level);
    if (mode == GameMode::Fight) prepareBattle();
}

void ThreeTilesMatchGameManager::nextLevel() {
    if (made_) {
        if (!goOnInEndless()) backToMainMenu();
        return;
    }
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
    if (made_) buildBoard(made_->tiles);
    else generateTiles(currentLevel);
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
    // The enemy walks left from its spawn point: one created at x 3 stops at x 1, with y and z
    // unchanged.
    Vec3 p = created.transform().position();
    engine().system<Tweens>().moveTo(created, {p.x - kEnemyWalkIn, p.y, p.z}, kBattleMove);
}

void ThreeTilesMatchGameManager::prepareBattle() {
    createEnemy();
    if (player) {
        // Position and scale are read before the tweens start to change them, since backToMainMenu
        // returns the player to these values. Only the x scale is kept and then used for both
        // axes.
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
    // The board number is remembered across the wait. If it has changed after the 0.6 seconds, the
    // match belongs to another board and must not strike the present enemy.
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
    // With fewer than three tiles left the strike grows by the bonus: a base damage of 10 gives 15
    // at two tiles and 10 at three.
    strike.damageAmount = currentLevelEachDamage + (numberOfTiles < 3 ? kLastTilesBonus : 0);
    fightDamageDealt_ += strike.damageAmount;
    playSound("tile_strike");
    enemy->send("ReceiveDamage", strike);
}

// ---------------------------------------------------------------- undo

void ThreeTilesMatchGameManager::tryRevert() {
    if (!board_ || !board_->canUndo()) {
        Log::info("nothing to take back; no advert is shown");
        return;
    }
    if (isDebug) {
        startRoutine(delayRevertAction(0.5f, 0.6f));
        return;
    }
    buyWithAdvert(RewardedAdsInitializer::AdsIntention::RevertAction, uiManager.get(), "undo");
}

// ---------------------------------------------------------------- hint

void ThreeTilesMatchGameManager::tryHint() {
    if (!board_ || board_->outcome() != TileBoardModel::Outcome::Playing) return;
    // Bad news is not sold: a board that cannot be won is told so before any advert.
    const TileHint hint = findHint(*board_);
    if (hint.kind == TileHint::Kind::NoWinningOrder) return offerWayBack();
    if (hint.kind == TileHint::Kind::NotFound) return sayNoHintFound();
    if (isDebug) return showHint();
    buyWithAdvert(RewardedAdsInitializer::AdsIntention::Hint, uiManager.get(), "hint");
}

Routine ThreeTilesMatchGameManager::delayRevertAction(float delay, float duration) {
    // Also run as a routine of the advert coordinator, which may outlive this manager.
    Ref<ThreeTilesMatchGameManager> self(this);
    co_await wait(delay);
    // After the wait only the reference may be used, because the object behind this may be gone.
    if (self) self->revertAction(duration);
}

void ThreeTilesMatchGameManager::revertAction(float duration) {
    if (!board_) return;
    const int i = board_->undo();
    if (i < 0) return;
    clearHint();
    Tile* tile = tileAt_[static_cast<size_t>(i)].get();
    if (tile) {
        moveTile(tile->gameObject(), restingPosition(i), duration);
        if (BoxCollider* c = tile->collider()) c->enabled(true);
    }
    showBar();
    FillTile();
    // The tiles it freed sink at once; their masks come back when the tile has landed on them.
    showHeights();
    startRoutine(delayUpdateTilesDisplay(duration));
    ++undoCount_;
    startRoutine(Util::callApi("/revertAction"));
}

Routine ThreeTilesMatchGameManager::delayUpdateTilesDisplay(float delay) {
    const uint64_t board = boardId_;
    co_await wait(delay);
    if (board == boardId_) updateTilesDisplay();
}

// ---------------------------------------------------------------- shuffle

void ThreeTilesMatchGameManager::shuffle() {
    if (!board_) return;
    clearHint();
    struct Orders {
        int picture, background, mask;
    };
    const std::vector<int> onBoard = board_->boardTiles();
    std::vector<Orders> orders;
    orders.reserve(onBoard.size());
    for (int i : onBoard) {
        auto order = [](const Ref<SpriteRenderer>& r) { return r ? r->sortingOrder() : 0; };
        const Tile* t = tileAt_[static_cast<size_t>(i)].get();
        orders.push_back(t ? Orders{order(t->cardImageRenderer), order(t->cardBackgroundRenderer), order(t->maskRenderer)}
                           : Orders{0, 0, 0});
    }
    std::vector<uint64_t> keys(onBoard.size());
    for (uint64_t& k : keys) k = engine().random().next();
    std::vector<size_t> order(onBoard.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    board_->shuffle(order);
    auto& tweens = engine().system<Tweens>();
    for (size_t k = 0; k < onBoard.size(); ++k) {
        Tile* t = tileAt_[static_cast<size_t>(onBoard[k])].get();
        if (!t) continue;
        // A tile still on its way back from an undo goes straight to its new place.
        tweens.killAll(t->gameObject());
        t->transform().position(restingPosition(onBoard[k]));
        const Orders& o = orders[order[k]];
        t->sortingOrders(o.background, o.picture, o.mask);
    }
    updateTilesDisplay();
}

}  // namespace minicade::ThreeTilesMatch

/*
 * Copies the run's current numbers into the labels and bars each time UpdateHUD is called; without
 * a run it changes nothing. Each widget is optional and skipped when unset. levelProgress is a
 * free function because the character menu draws its experience bar from it too.
 */
#include "ui/CharacterHUD.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "inventory/ItemGrid.h"

namespace minicade {

LevelProgress levelProgress(const GameManager* game) {
    LevelProgress p;
    if (!game) return p;
    int level = game->GetCurrentLevel();
    p.lastLevel = level >= static_cast<int>(game->progress().xpTable.size());
    // done and needed stay 0 here; ratio() relies on lastLevel to show a full bar.
    if (p.lastLevel) return p;
    int from = game->progress().GetXPToLevel(level - 1), to = game->progress().GetXPToLevel(level);
    // With level bounds 10 and 25 and 16 experience points, done is 6, needed is 15 and the bar
    // fills to 0.4.
    p.done = game->progress().experience - from;
    p.needed = to - from;
    return p;
}

void CharacterHUD::UpdateHUD() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return;
    if (level) level->text(numberText(game->GetCurrentLevel()));
    if (healthBar) healthBar->UpdateHUD();
    if (xpBar) xpBar->transform().localScale({levelProgress(game).ratio(), 1, 1});
    if (Player* player = game->player.get()) {
        // A maximum of 0 gives an empty bar instead of a division by zero.
        float ratio = player->maxRage > 0 ? player->rage / player->maxRage : 0.f;
        if (rageBar) rageBar->transform().localScale({ratio, 1, 1});
        if (rImage) rImage->setActive(player->rage == player->maxRage);
    }
    if (coinText) coinText->text(numberText(game->pesos()));
    if (killCountText) killCountText->text(numberText(game->killCount()));
    showBagCounts();
}

void CharacterHUD::showBagCounts() {
    InventorySystem::ItemGrid* bag = InventorySystem::ItemGrid::Instance;
    if (!bag) return;
    // An id the bag no longer holds shows 0, not the count it had before the last one was used.
    for (auto [id, text] : {std::pair{kAppleId, appleCountText.get()}, std::pair{kChargerId, chargerCountText.get()}})
        if (text) text->text(numberText(bag->firstStackCount(id)));
}

}  // namespace minicade

/*
 * Shows the run's state on the menu page and passes the page's clicks back to the game. UpdateMenu
 * redraws every value from the GameManager and keeps nothing itself, so it must be called again
 * after a change. The arrows move currentCharacterSelection, and OnSelectionChanged then applies
 * it to both the preview and the player. The saving notice runs apart from this, on its own timer.
 */
#include "ui/CharacterMenu.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/CharacterHUD.h"

namespace minicade {

void CharacterMenu::UpdateMenu() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return;
    if (Weapon* weapon = game->weapon.get()) {
        const int level = weapon->weaponLevel;
        const int sprites = static_cast<int>(game->scene().weaponSprites.size());
        if (weaponSprite && level >= 0 && level < sprites - 1)
            weaponSprite->sprite(game->scene().weaponSprites[static_cast<size_t>(level)]);
        if (upgradeCostText) {
            const int prices = static_cast<int>(game->weaponPrices.size());
            // Bought up to (or past) the last price: nothing more is for sale.
            upgradeCostText->text(level + 1 >= prices || level < 0
                                      ? "MAX"
                                      : numberText(game->weaponPrices[static_cast<size_t>(level)]));
        }
    }
    if (levelTextMenu) levelTextMenu->text(numberText(game->GetCurrentLevel()));
    if (Player* player = game->player.get(); player && hitpointText)
        hitpointText->text(format("{0} /{1}", player->hitPoint(), player->maxHitPoint()));
    if (pesosText) pesosText->text(numberText(game->pesos()));
    // Shares the HUD's calculation, so both bars agree on the same experience.
    LevelProgress p = levelProgress(RunContext::gameOf(engine()));
    if (xpText)
        xpText->text(p.lastLevel ? numberText(game->progress().experience) + " total exprience points"
                                 : format("{0} / {1}", p.done, p.needed));
    if (xpBar) xpBar->transform().localScale({p.ratio(), 1, 1});
}

void CharacterMenu::OnArrowClick(bool right) {
    GameManager* game = RunContext::gameOf(engine());
    int count = game ? static_cast<int>(game->scene().playerSprites.size()) : 0;
    if (count == 0) return;
    // Wraps at both ends. The inner % can be negative in C++, hence the added count: with 4
    // sprites, left from 0 gives -1, then 3; right from 3 gives 4, then 0.
    currentCharacterSelection = ((currentCharacterSelection + (right ? 1 : -1)) % count + count) % count;
    OnSelectionChanged();
}

void CharacterMenu::OnSelectionChanged() {
    GameManager* game = RunContext::gameOf(engine());
    // The selection is a public field, so it is checked again here before it is used as an index.
    if (!game || currentCharacterSelection < 0 ||
        currentCharacterSelection >= static_cast<int>(game->scene().playerSprites.size()))
        return;
    if (characterSprite) characterSprite->sprite(game->scene().playerSprites[static_cast<size_t>(currentCharacterSelection)]);
    if (game->player) game->player->SwapSprite(currentCharacterSelection);
}

void CharacterMenu::OnUpgradeClick() {
    // Redraws only after a successful upgrade; a refused one leaves the page as it was.
    if (GameManager* game = RunContext::gameOf(engine()); game && game->TryUpgradeWeapon()) UpdateMenu();
}

void CharacterMenu::ShowSavingText() {
    // A notice already on show is left alone. Starting a second timer would let the first one hide
    // the text before the second had run out.
    if (!savingTextObject || savingTextObject->activeSelf()) return;
    savingTextObject->setActive(true);
    startRoutine(hideSavingTextLater());
}

void CharacterMenu::HideSavingText() {
    if (savingTextObject) savingTextObject->setActive(false);
}

Routine CharacterMenu::hideSavingTextLater() {
    co_await wait(2);
    HideSavingText();
}

}  // namespace minicade

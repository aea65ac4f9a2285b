#include "content/arena/ArenaHud.h"
#include "content/arena/ArenaHudParts.h"
#include "content/arena/ArenaWeaponLooks.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchPad.h"
#include "ui/AmmoUI.h"
#include "ui/AudioManager.h"
#include "ui/CurrentSkillsIconPanel.h"
#include "ui/CurrentWeaponIcon.h"
#include "ui/HealthBar.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {
// Above the joystick, which takes the lower-left corner on phones.
constexpr Vec2 kWeaponSlotOnPhone{24, 420};
}  // namespace

namespace hud {

void SoundOnShow::onActivate() {
    AudioManager* audio = audioManager(engine());
    if (!audio) return;
    if (music) audio->BGMPlay(clip);
    else audio->PlayEffect(clip, false);
}

void HideAfter::onActivate() { startRoutine(hideLater()); }

Routine HideAfter::hideLater() {
    co_await waitRealtime(seconds);
    gameObject().setActive(false);
}

void DeathChoices::onActivate() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return;
    if (reviveByAdvert) reviveByAdvert->interactable(game->revives().remainingReviveCount() > 0);
    if (currentLevelText) currentLevelText->text(numberText(game->GetCurrentLevel()));
}

void HudBinding::onStart() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) {
        Log::warning("the arena interface found no game manager; it shows no run");
        return;
    }
    if (ui && game->UIManager == ui) engine().keepAcrossLoads(transform().root().gameObject());
    Player* player = game->player.get();
    if (!player)
        if (GameObject* o = engine().find("Player")) player = o->component<Player>();
    if (!player) {
        Log::warning("the arena interface found no player to follow");
        return;
    }
    if (healthBar && !healthBar->owner) healthBar->owner = player->gameObject();
    for (auto& icon : weaponIcons)
        if (icon) icon->player = player;
    // Icons on hidden pages start only when first shown, too late for the weapon changes before.
    std::vector<Ref<CurrentWeaponIcon>> icons = weaponIcons;
    player->currentWeaponChanged.addListener([icons] {
        for (auto& icon : icons)
            if (icon) icon->UpdateHUD();
    });
    player_ = player;
    if (ammo) ammo->player = player;
    // The learnt-skill icons look their sprites up among the game manager's skill icons, which the
    // level-up panel fills only when it first opens.
    if (game->scene().skillIcons.empty()) {
        auto& library = engine().system<SpriteLibrary>();
        for (const std::string& name : library.names()) game->scene().skillIcons.push_back(library.find(name));
    }
    if (skillIcons) {
        skillIcons->player = player;
        skillIcons->UpdateHUD();
    }
    if (game->isMobile && touchPad) {
        game->scene().touchPad = touchPad->gameObject();
        touchPad->gameObject().setActive(game->gameMode != GameManager::GameMode::MapEditor);
        if (!player->joyStick) player->joyStick = touchPad->joystick();
        if (weaponSlot) weaponSlot->anchoredPosition(kWeaponSlotOnPhone);
    }
}

// The weapon's picture changes with its level, which no event announces; the game manager's
// current weapon changes on several paths (switching, a learnt weapon, a replaced one).
void HudBinding::onLateFrame() {
    if (GameManager* game = RunContext::gameOf(engine())) syncWeaponSprites(*game);
    GameObject* weapon = player_ ? player_->currentWeaponGo() : nullptr;
    auto* renderer = weapon ? weapon->component<SpriteRenderer>() : nullptr;
    const Sprite* shown = renderer ? renderer->sprite().get() : nullptr;
    if (shown == shownWeaponSprite_) return;
    shownWeaponSprite_ = shown;
    for (auto& icon : weaponIcons)
        if (icon) icon->UpdateHUD();
}

}  // namespace hud
}  // namespace minicade::content

// The in-game menu (Escape, or the phone's menu button): the character page with the skin choice,
// the weapon upgrade and the run's figures, the skills and stat texts, the volume, and the ways
// back into the run or out to the start menu; the arena's map beside it. The object "Menu" stays
// active so the UI manager can find it; its animator's "Menu_Show" and "Menu_Hide" show and hide
// the page under it.
#include "content/arena/ArenaHud.h"
#include "content/arena/ArenaHudParts.h"
#include "core/GameManager.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/CharacterMenu.h"
#include "ui/CurrentWeaponIcon.h"
#include "ui/UIManager.h"

namespace minicade::content::hud {

namespace {

void row(GameObject& page, std::string name, std::string caption, float y, Ref<TextLabel>& value) {
    createText(page, name + "Label", std::move(caption), 30, {-470, y}, {140, 44}, kGold);
    value = &createMeshText(page, std::move(name), "", 32, {-300, y}, {220, 44});
}

void buildCharacterPage(GameObject& page, CharacterMenu& menu, HudBinding& binding) {
    // The skin choice.
    menu.characterSprite = createImage(page, "CharacterSprite", "hero", {-360, 215}, {150, 150});
    menu.characterSprite->preserveAspect(true);
    CharacterMenu* page_ = &menu;
    createHudButton(page, "PreviousSkin", "<", {-500, 215}, {70, 70}, [page_] { page_->OnArrowClick(false); });
    createHudButton(page, "NextSkin", ">", {-220, 215}, {70, 70}, [page_] { page_->OnArrowClick(true); });

    row(page, "LevelText", "等级", 100, menu.levelTextMenu);
    row(page, "HitpointText", "生命", 50, menu.hitpointText);
    row(page, "PesosText", "金币", 0, menu.pesosText);
    row(page, "XpText", "经验", -50, menu.xpText);
    menu.xpBar = createBar(page, "XpBar", {-360, -95}, {360, 24}, kXpColour).fill;

    // The weapon and its upgrade.
    menu.weaponSprite = createImage(page, "WeaponSprite", "", {300, 215}, {120, 120});
    menu.weaponSprite->preserveAspect(true);
    // Shows the weapon in hand until the upgrade looks (the game manager's weapon sprites) take over.
    binding.weaponIcons.emplace_back(menu.weaponSprite->gameObject().addComponent<CurrentWeaponIcon>());
    createHudButton(page, "UpgradeWeapon", "升级武器", {220, 100}, {220, 64}, [page_] { page_->OnUpgradeClick(); });
    createText(page, "UpgradeCostLabel", "花费", 28, {380, 100}, {80, 44}, kGold);
    menu.upgradeCostText = &createMeshText(page, "UpgradeCostText", "", 32, {460, 100}, {100, 44});
    GameObject& saving = createText(page, "SavingText", "保存中……", 26, {300, 45}, {300, 40}).gameObject();
    saving.setActive(false);
    menu.savingTextObject = saving;
}

}  // namespace

Slider& buildInGameMenu(GameObject& canvas, UIManager& ui, HudBinding& binding) {
    GameObject& root = createLayer(canvas, "Menu");
    GameObject& panel = createLayer(root, "Panel");
    createBackdrop(panel);
    // The page leaves the right of the screen to the map.
    GameObject& page = createImage(panel, "Page", "ui_panel", {-300, 0}, {1200, 820}).gameObject();
    createMeshText(page, "Title", "暂停", 60, {0, 345}, {400, 80}, kGold);

    auto& menu = page.addComponent<CharacterMenu>();
    buildCharacterPage(page, menu, binding);
    ui.characterMenu = menu;
    ui.stat = createText(page, "Stat", "", 26, {300, -30}, {480, 90});
    ui.currentSkills = createText(page, "CurrentSkills", "", 20, {0, -175}, {1080, 110});

    createText(page, "VolumeLabel", "音量", 28, {-200, -265}, {120, 44}, kGold);
    Slider& volume = createSlider(page, "Volume", {60, -265}, {360, 24}, 0, 1, 1);

    UIManager* hub = &ui;
    GameObject* shown = &panel;
    createHudButton(page, "Resume", "继续游戏", {-200, -345}, {300, 76}, [hub, shown] {
        hub->CloseMenu();
        shown->setActive(false);  // also when it was opened as the pause menu, without the animator
    });
    createHudButton(page, "BackToMenu", "返回主菜单", {200, -345}, {300, 76}, [engine = &page.engine()] {
        if (GameManager* game = RunContext::gameOf(*engine)) game->LevelNotFinishBackToMainMenu();
    });

    buildMapPanel(panel);

    auto& switcher = root.addComponent<ScreenSwitch>();
    switcher.animator = addScreenAnimator(root, "Menu_Show", "Menu_Hide");
    switcher.panel = panel;
    panel.setActive(false);
    // The page is this menu; showPauseMenu shows it too.
    ui.pauseMenu = panel;
    return volume;
}

}  // namespace minicade::content::hud

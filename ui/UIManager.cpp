/*
 * Turns calls from game code into changes on animators, panels and labels. The player, weapon and
 * pause state are fetched through the game manager on each call rather than stored here. Opening
 * and closing the menu take and release the game manager's Menu hold, while isMenuShowing decides
 * which of the two a toggle does. The screen blink is a coroutine that spreads its fades over many
 * short waits.
 */
#include "ui/UIManager.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "skills/DisplayNumber.h"
#include "ui/CharacterHUD.h"
#include "ui/CharacterMenu.h"
#include "ui/DeathMenu.h"
#include "ui/FloatingTextManager.h"
#include "ui/TimerUI.h"

namespace minicade {

namespace {
using Hold = GameManager::PauseHold;

// Showing activates the object before setting its trigger. Hiding first clears a Show trigger that
// may still be pending, so that it does not stay set beside Hide.
void showScreen(Animator* anim, bool on) {
    if (!anim) return;
    if (on) {
        anim->gameObject().setActive(true);
        anim->setTrigger("Show");
    } else {
        anim->resetTrigger("Show");
        anim->setTrigger("Hide");
        anim->gameObject().setActive(false);
    }
}

// Falls back to the text for zero when no timer instance exists, so the end screens still get a
// value.
std::string timerText() { return TimerUI::Instance ? TimerUI::Instance->text() : TimerUI::format(0); }
}  // namespace

std::string UIManager::statText(float attackSpeed, int damage) {
    return format("ATK SPEED: {0} \nATK:{1}", displayNumber(attackSpeed), damage);
}

void UIManager::onStart() {
    for (Animator* a : {deathMenuAnim.get(), levelFinishedAnim.get(), continuedAnim.get()})
        if (a) a->gameObject().setActive(false);
    UIUpdate();
}

// The count goes up before the early return, so it counts calls, including those that find no
// player. Without a player the skills and stat texts keep their old content, but the menu page and
// HUD have already been refreshed.
void UIManager::UIUpdate() {
    ++refreshCount_;
    if (characterMenu) characterMenu->UpdateMenu();
    if (characterHUD) characterHUD->UpdateHUD();
    GameManager* game = RunContext::gameOf(engine());
    Player* player = game ? game->player.get() : nullptr;
    if (!player) return;
    if (currentSkills) {
        std::string all;
        for (const Skill& s : player->skills) all += s.ToString();
        currentSkills->text(all);
    }
    Weapon* weapon = game->weapon.get();
    if (stat && weapon) {
        // A cooldown of 0.25 is shown as a speed of 4; zero or less is shown as 0, which avoids
        // the division.
        float cooldown = weapon->swingCoolDown();
        stat->text(statText(cooldown > 0 ? 1.f / cooldown : 0.f, weapon->damagePoint()));
    }
}

FloatingText* UIManager::ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                                  float duration) {
    if (!floatingTextManager) return nullptr;
    return floatingTextManager->Show(msg, fontSize, color, position, motion, duration);
}

void UIManager::showTouchPad(bool on) {
    GameManager* game = RunContext::gameOf(engine());
    if (game && game->scene().touchPad) game->scene().touchPad->setActive(on);
}

void UIManager::ShowDeathAnimation() {
    showScreen(deathMenuAnim.get(), true);
    if (surviveTime) surviveTime->text(timerText());
}

void UIManager::HideDeathAnimation() { showScreen(deathMenuAnim.get(), false); }

// The time is written both to this screen's own label and to the one held by the DeathMenu
// component on levelFinishedMenu. The character HUD is switched off here and comes back in
// HideLevelFinishedAnimation.
void UIManager::ShowLevelFinishedAnimation() {
    showTouchPad(false);
    showScreen(levelFinishedAnim.get(), true);
    if (levelFinishedSurviveTime) levelFinishedSurviveTime->text(timerText());
    GameManager* game = RunContext::gameOf(engine());
    if (levelFinishedKillCount && game) levelFinishedKillCount->text(numberText(game->killCount()));
    if (levelFinishedMenu)
        if (auto* menu = levelFinishedMenu->component<DeathMenu>(); menu && menu->surviveTimeText)
            menu->surviveTimeText->text(timerText());
    if (characterHUD) characterHUD->gameObject().setActive(false);
}

void UIManager::HideLevelFinishedAnimation() {
    if (characterHUD) characterHUD->gameObject().setActive(true);
    showScreen(levelFinishedAnim.get(), false);
}

void UIManager::ShowContinuedAnimation() { showScreen(continuedAnim.get(), true); }

void UIManager::showPauseMenu() {
    showTouchPad(false);
    if (pauseMenu) pauseMenu->setActive(true);
}

void UIManager::QuitGame() { engine().quit(); }

// The death and skill-choice holds are tested before anything changes, so a refused call leaves
// isMenuShowing as it was and takes no Menu hold.
void UIManager::OpenMenu() {
    GameManager* game = RunContext::gameOf(engine());
    if (game && (game->pausedBy(Hold::Death) || game->pausedBy(Hold::SkillChoice))) return;
    if (GameObject* menu = engine().find("Menu"))
        if (auto* anim = menu->component<Animator>()) anim->setTrigger("Menu_Show");
    isMenuShowing = true;
    if (game) game->PauseGame(Hold::Menu);
    if (characterMenu) characterMenu->UpdateMenu();
    showTouchPad(false);
}

void UIManager::CloseMenu() {
    if (GameObject* menu = engine().find("Menu"))
        if (auto* anim = menu->component<Animator>()) anim->setTrigger("Menu_Hide");
    isMenuShowing = false;
    GameManager* game = RunContext::gameOf(engine());
    // This must name the same hold that OpenMenu took, or the menu's own pause would remain.
    if (game) game->ResumeGame(Hold::Menu);
    // The controls come back only when nothing else holds the game (ResumeGame shows them then).
}

void UIManager::toggleMenu() {
    if (isMenuShowing) CloseMenu();
    else OpenMenu();
}

Routine UIManager::stepWait(float seconds, bool scaleTime) {
    if (scaleTime) co_await wait(seconds);
    else co_await waitRealtime(seconds);
}

// With the default fields one blink takes 4 x 0.1 fading in, 0.2 held and 5 x 0.1 fading out, so
// 1.1 seconds. The start delay uses wait whatever scaleTime says.
Routine UIManager::screenBlink(int blinkCount, float startDelay, bool scaleTime) {
    co_await wait(startDelay);
    // Keeps the divisor of both fades at 1 or more.
    const int n = blackBackgroundIntervalCount > 0 ? blackBackgroundIntervalCount : 1;
    for (int b = 0; b < blinkCount; ++b) {
        if (!blackBackground) co_return;
        blackBackground->gameObject().setActive(true);
        for (int i = 0; i < n; ++i) {
            // With n = 4 the alphas are 0, 0.25, 0.5 and 0.75.
            blackBackground->color(Color::black().withAlpha(static_cast<float>(i) / n));
            co_await stepWait(blackBackgroundInterval, scaleTime);
        }
        co_await stepWait(blackBackgroundBlackAndWhiteSpacing, scaleTime);
        for (int j = 0; j < 5; ++j) {
            // With n = 4 the quotients are 1.25, 1, 0.75, 0.5 and 0.25; the clamp turns the first
            // into 1, so full black lasts two steps.
            blackBackground->color(Color::black().withAlpha(std::min(1.f, static_cast<float>(5 - j) / n)));
            co_await stepWait(blackBackgroundInterval, scaleTime);
        }
        blackBackground->gameObject().setActive(false);
        if (scaleTime) co_await wait(blackBackgroundSpacing);
    }
}

// The owner is set before bindOwner and UpdateHUD, so both run with the new fighter in place. A
// null owner leaves the bar as it is.
void UIManager::showBottomHpBar(Fighter* owner) {
    if (!characterHUD || !characterHUD->bottomHpBar || !owner) return;
    characterHUD->bottomHpBar->gameObject().setActive(true);
    characterHUD->bottomHpBar->owner = owner->gameObject();
    characterHUD->bottomHpBar->bindOwner();
    characterHUD->bottomHpBar->UpdateHUD();
}

void UIManager::hideBottomHpBar() {
    if (characterHUD && characterHUD->bottomHpBar) characterHUD->bottomHpBar->gameObject().setActive(false);
}

}  // namespace minicade

namespace minicade {

void UIManager::showChooseSkillPanel() {
    if (chooseSkillPanel) chooseSkillPanel->setActive(true);
}

void UIManager::showLeaveLevelConfirm() {
    if (levelNotFinishBackToMainMenuConfirmDialog) levelNotFinishBackToMainMenuConfirmDialog->setActive(true);
}

void UIManager::showAdsNotWorking() {
    if (adsNotWorkingConfirmDialog) adsNotWorkingConfirmDialog->setActive(true);
}

// The cast also yields null when the manager holds no HUD.
UIManager* UIManager::of(const GameManager* game) {
    return game ? dynamic_cast<UIManager*>(game->UIManager.get()) : nullptr;
}

}  // namespace minicade

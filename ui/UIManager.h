#pragma once
// The arena HUD's hub: the animated screens (death, level finished, continued), the in-game menu
// with the character page, the pause menu, the screen blink, the skills and stat texts, and the
// HUD refresh other code calls after changing anything the HUD draws.
#include <string>

#include "core/UIManagerView.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Animator;
class CharacterHUD;
class CharacterMenu;
class Fighter;
class GameManager;
class FloatingText;
class FloatingTextManager;
class GameObject;
class Image;
class TextLabel;

class UIManager : public UIManagerView {
public:
    Ref<CharacterMenu> characterMenu;
    Ref<CharacterHUD> characterHUD;
    Ref<FloatingTextManager> floatingTextManager;
    Template healIcon;
    Ref<TextLabel> currentSkills;
    Ref<TextLabel> stat;
    Ref<GameObject> chooseSkillPanel;
    Ref<GameObject> adsNotWorkingConfirmDialog;
    Ref<GameObject> pauseMenu;
    Ref<Image> blackBackground;
    Ref<GameObject> levelNotFinishBackToMainMenuConfirmDialog;
    float blackBackgroundInterval = 0.1f;
    int blackBackgroundIntervalCount = 4;
    float blackBackgroundBlackAndWhiteSpacing = 0.2f;
    float blackBackgroundSpacing = 0.5f;
    Ref<GameObject> interactButton;
    bool pressedInteractKey = false;
    Ref<GameObject> startButton, backButton, revertButton, matchingArea;
    Ref<Animator> deathMenuAnim;
    Ref<Animator> levelFinishedAnim;
    Ref<Animator> continuedAnim;
    Ref<TextLabel> surviveTime;
    Ref<TextLabel> levelFinishedSurviveTime;
    Ref<TextLabel> levelFinishedKillCount;
    Ref<GameObject> levelFinishedMenu;
    bool isMenuShowing = false;

    void UIUpdate() override;
    void setPressedInteractKey(bool value) { pressedInteractKey = value; }
    FloatingText* ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                           float duration) override;
    void ShowDeathAnimation() override;
    void HideDeathAnimation() override;
    void ShowLevelFinishedAnimation() override;
    void HideLevelFinishedAnimation();
    void ShowContinuedAnimation();
    void showPauseMenu();
    void QuitGame();
    // The menu does not open over the death or skill-choice screens.
    void OpenMenu();
    void CloseMenu();
    void toggleMenu() override;
    Routine screenBlink(int blinkCount, float startDelay, bool scaleTime);

    // The HUD's bottom hit-point bar (a boss's), bound to one fighter.
    void showBottomHpBar(Fighter* owner) override;
    void hideBottomHpBar() override;

    void showChooseSkillPanel() override;
    void showLeaveLevelConfirm() override;
    void showAdsNotWorking() override;
    const Template& healIconTemplate() const override { return healIcon; }
    // The arena's HUD as the game manager holds it; null without a manager or with another HUD.
    static UIManager* of(const GameManager* game);

    int refreshCount() const { return refreshCount_; }
    // The stat text for an attack speed and a damage.
    static std::string statText(float attackSpeed, int damage);

protected:
    void onStart() override;

private:
    void showTouchPad(bool on);
    Routine stepWait(float seconds, bool scaleTime);
    int refreshCount_ = 0;
};

}  // namespace minicade

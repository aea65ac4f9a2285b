#pragma once
// The arena HUD's hub. It holds the screens other subsystems show and the refresh they call
// after changing anything the HUD draws. The screens themselves are filled in by the HUD's own
// build-out; until a screen exists its operation does nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Fighter;
class FloatingText;
class FloatingTextManager;
class GameObject;

class UIManager : public Component {
public:
    Ref<FloatingTextManager> floatingTextManager;
    Template healIcon;
    Ref<GameObject> chooseSkillPanel;
    Ref<GameObject> adsNotWorkingConfirmDialog;
    Ref<GameObject> levelNotFinishBackToMainMenuConfirmDialog;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> deathMenu;
    Ref<GameObject> levelFinishedMenu;

    // Redraws the HUD from the run's counters.
    void UIUpdate();
    void toggleMenu();
    void ShowLevelFinishedAnimation();
    void ShowDeathAnimation();
    void HideDeathAnimation();
    FloatingText* ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                           float duration);
    // The bottom hit-point bar, bound to one fighter.
    void showBottomHpBar(Fighter* owner);
    void hideBottomHpBar();

    int refreshCount() const { return refreshCount_; }

private:
    static void show(const Ref<GameObject>& screen, bool on);
    int refreshCount_ = 0;
};

}  // namespace minicade

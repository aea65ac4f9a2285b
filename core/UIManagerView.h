#pragma once
// What the arena's manager, its fighters and its pickups ask of the HUD: refresh what it draws,
// open or close the menu, show the run's screens, float a text, show a boss's hit-point bar. The
// HUD component implements it; the game manager holds it as `UIManager`.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class Fighter;
class FloatingText;
struct Template;

class UIManagerView : public Component {
public:
    // Draws again whatever reads the run's counters.
    virtual void UIUpdate() = 0;
    virtual void toggleMenu() = 0;
    virtual FloatingText* ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                                   float duration) = 0;
    virtual void ShowDeathAnimation() = 0;
    virtual void HideDeathAnimation() = 0;
    virtual void ShowLevelFinishedAnimation() = 0;
    // The panel of the level-up's skill offers.
    virtual void showChooseSkillPanel() = 0;
    // Asks whether to leave a level that is not finished.
    virtual void showLeaveLevelConfirm() = 0;
    // Says that no advert can be shown now.
    virtual void showAdsNotWorking() = 0;
    // The HUD's bottom hit-point bar (a boss's), bound to one fighter.
    virtual void showBottomHpBar(Fighter* owner) = 0;
    virtual void hideBottomHpBar() = 0;
    // The icon floated over a fighter that heals; may be empty.
    virtual const Template& healIconTemplate() const = 0;
};

}  // namespace minicade

#pragma once
// The ruler's layer of the interface, beside the arena's: the four resource texts, the
// situation's description with its answer buttons, and the end panel with the verdict.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Button;
class GameObject;
class TextLabel;

class RulerSimulatorUIManager : public Component {
public:
    static RulerSimulatorUIManager* instance;

    Ref<TextLabel> foodText, economyText, peopleText, militaryText;
    // Each has a child text object named "Text" that shows its answer.
    std::vector<Ref<Button>> choiceButtons;
    Ref<TextLabel> challengeDescriptionText;
    // Shown instead of the situation once every situation is answered.
    Ref<GameObject> challengePanel;
    Ref<GameObject> endPanel;
    Ref<TextLabel> endResourcesText, verdictText;

    // Writes the four resource texts.
    void UIUpdate();
    // The answer buttons go; the end panel shows the resources and the verdict.
    void showEnd();

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace minicade

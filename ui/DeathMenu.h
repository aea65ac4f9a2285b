#pragma once
// The death screen's texts: the revives left, the survival time, the level reached.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Button;
class TextLabel;

class DeathMenu : public Component {
public:
    Ref<Button> reviveButton;
    Ref<TextLabel> remainingReviveCount;
    Ref<TextLabel> surviveTimeText;
    Ref<TextLabel> currentLevelText;

protected:
    void onActivate() override;
};

}  // namespace minicade

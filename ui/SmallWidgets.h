#pragma once
// Small HUD widgets bound to controls and events in the scene.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Image;
class TextLabel;

// An ability's icon: opaque when ready, dimmed while on cooldown.
class AbilityIcon : public Component {
public:
    Ref<Image> icon;
    float onCooldownAlpha = 100;  // on a 0-255 scale

    void SetIcon(bool ready);

protected:
    void onStart() override;
};

class ScoreLabel : public Component {
public:
    Ref<TextLabel> _text;

    void SetScore(int score);

protected:
    void onStart() override;
};

}  // namespace minicade

#pragma once
// An ability's icon: opaque when ready, dimmed while on cooldown.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Image;

class AbilityIcon : public Component {
public:
    Ref<Image> icon;
    float onCooldownAlpha = 100;  // on a 0-255 scale

    void SetIcon(bool ready);

protected:
    void onStart() override;
};

}  // namespace minicade

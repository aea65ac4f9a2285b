#pragma once
// The ammunition counter of the current weapon: clip and total, shown only for ranged weapons.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Player;
class RangedWeapon;
class TextLabel;

class AmmoUI : public Component {
public:
    Ref<RangedWeapon> weapon;
    Ref<Player> player;
    Ref<TextLabel> splitterText, currentClipAmmoText, totalAmmoText;

    void UpdateHUD();

protected:
    void onStart() override;

private:
    void followCurrentWeapon();
    int ammoListener_ = -1;
};

}  // namespace minicade

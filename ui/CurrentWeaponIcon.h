#pragma once
// Shows the current weapon's picture: the sprite of the first enabled renderer on the weapon's
// object or its children, refreshed when the player's weapon changes.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Player;

class CurrentWeaponIcon : public Component {
public:
    Ref<Player> player;

    void UpdateHUD();

protected:
    void onStart() override;
};

}  // namespace minicade

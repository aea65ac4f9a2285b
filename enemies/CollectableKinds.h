#pragma once
// The collectables whose whole behaviour is their use(): coins, experience gems, blood bags,
// permanent hit-point and stamina items, the flashlight's battery and the level-finish portal.
#include "enemies/Collectable.h"
#include "platform/render/Sprite.h"

namespace minicade {

// A collectable with an amount and a sprite shown once it is used.
class AmountCollectable : public Collectable {
public:
    SpritePtr emptyChest;
    int amount = 5;

protected:
    // The own sprite becomes emptyChest.
    void showEmpty();
};

class Coin : public AmountCollectable {
public:
    // The run's coins rise by amount.
    void use() override;
};

class ExpItem : public AmountCollectable {
public:
    void use() override;
};

class BloodBag : public AmountCollectable {
public:
    // The player heals amount.
    void use() override;
};

class IncreaseMaxHpItem : public AmountCollectable {
public:
    void use() override;
};

class IncreaseMaxStaminaItem : public AmountCollectable {
public:
    static constexpr int kStaminaRise = 5;
    // Maximum and current stamina each rise by kStaminaRise; amount plays no part.
    void use() override;
};

// The flashlight's battery: the Health on the player's flashLight object rises by amount.
class Charger : public AmountCollectable {
public:
    void use() override;
};

// Nothing of its own: the actions bound to afterCollected finish the level.
class LevelFinishPortal : public Collectable {};

}  // namespace minicade

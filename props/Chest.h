#pragma once
// A chest on the map: collecting it opens it, and its loot container (on the same object) drops
// the contents. It has no effect of its own.
#include "enemies/Collectable.h"
#include "platform/render/Sprite.h"

namespace minicade {

class Chest : public Collectable {
public:
    SpritePtr emptyChest;
    int pesosAmount = 5;
};

}  // namespace minicade

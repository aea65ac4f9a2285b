#pragma once
// What a fighter leaves behind when it dies. Fighter::DropItem calls DropLoot on the container of
// its own object.
#include "platform/Component.h"

namespace minicade {

class LootContainer : public Component {
public:
    // Drops nothing yet: the pickups and loot code fills this in (gems, coins, blood bags).
    void DropLoot();
};

}  // namespace minicade

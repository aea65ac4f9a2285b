#pragma once
// What a fighter leaves behind when it dies. Fighter::DropItem calls DropLoot on the container of
// its own object.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace minicade {

class LootContainer : public Component {
public:
    // Extra items, each dropped with its own probability.
    std::vector<Template> lootItems;

    // Drops nothing yet: the pickups and loot code fills this in (gems, coins, blood bags).
    void DropLoot();
};

}  // namespace minicade

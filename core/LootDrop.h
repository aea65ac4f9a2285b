#pragma once
// What a fighter's death and the manager's chest scattering ask of the loot an object carries:
// the templates it drops, and dropping them. The loot component implements it.
#include <vector>

#include "platform/Template.h"

namespace minicade {

class LootDrop {
public:
    virtual ~LootDrop() = default;

    virtual void DropLoot() = 0;
    // What DropLoot drops, in order; the manager may replace an entry before the drop.
    virtual std::vector<Template>& dropTemplates() = 0;
};

}  // namespace minicade

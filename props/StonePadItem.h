#pragma once
// One of the nine stone pads of the arena, found in the chest of map region `index`; collecting
// it marks the pad as collected in the run.
#include "core/RegionalPickup.h"
#include "enemies/Collectable.h"

namespace minicade {

class StonePadItem : public Collectable, public RegionalPickup {
public:
    int index = 0;

    void region(int i) override { index = i; }

    void use() override { markCollected(); }
    // An index outside the nine regions is logged and ignored.
    void markCollected();
};

}  // namespace minicade

#pragma once
// Which colliders a query reports: by the layer of their object and by the trigger flag.
#include <cstdint>

#include "platform/physics/Layers.h"

namespace minicade {

class Collider;

struct ContactFilter {
    uint32_t layerMask = kAllLayers;
    bool useLayerMask = false;
    bool useTriggers = true;

    static ContactFilter layers(uint32_t mask, bool triggers = true) { return {mask, true, triggers}; }
    static ContactFilter noTriggers() { return {kAllLayers, false, false}; }

    bool accepts(int layer, bool isTrigger) const {
        if (isTrigger && !useTriggers) return false;
        return !useLayerMask || maskHasLayer(layerMask, layer);
    }
    bool accepts(const Collider& c) const;
};

}  // namespace minicade

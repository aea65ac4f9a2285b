#pragma once
// The map the editor builds, as the game manager keeps it between the file and the scene: the
// elements read or saved, which object stands for each, and what was placed since the last save.
#include <cstdint>
#include <vector>

#include "core/MapData.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;

class EditedMap {
public:
    MapData mapData;
    // The object each element of mapData was made from, by instance id, in the same order; 0 for an
    // element no object stands for (its template is unknown). Keeps deletes and undos in step.
    std::vector<uint64_t> mapElementObjectIds;
    // Placed since the last save, in order: cacheMapElements[i] belongs to cacheMapElementsGO[i].
    std::vector<MapElement> cacheMapElements;
    std::vector<Ref<GameObject>> cacheMapElementsGO;
};

}  // namespace minicade

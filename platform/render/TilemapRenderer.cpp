/*
 * Resolves a tile map's sorting layer name to an index when it is set; the "Floor" default is
 * looked up once.
 */
#include "platform/render/TilemapRenderer.h"

#include "platform/render/SortingLayers.h"

namespace minicade {

int TilemapRenderer::defaultLayerIndex() {
    static const int index = minicade::sortingLayerIndex("Floor");
    return index;
}

void TilemapRenderer::sortingLayer(std::string name) {
    sortingLayerIndex_ = minicade::sortingLayerIndex(name);
    sortingLayer_ = std::move(name);
}

}  // namespace minicade

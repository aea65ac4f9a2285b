#pragma once
// How a tile map on the same object is drawn: its sorting layer and order, and a tint over every
// tile's own colour. Tile maps without one are drawn on the "Floor" layer at order 0.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class TilemapRenderer : public Component {
public:
    const std::string& sortingLayer() const { return sortingLayer_; }
    void sortingLayer(std::string name);
    int sortingLayerIndex() const { return sortingLayerIndex_; }
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }

    static int defaultLayerIndex();

private:
    std::string sortingLayer_ = "Floor";
    int sortingLayerIndex_ = defaultLayerIndex();
    int sortingOrder_ = 0;
    Color color_ = Color::white();
};

}  // namespace minicade

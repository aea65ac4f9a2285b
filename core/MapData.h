#pragma once
// The map file's content: the objects placed with the editor, in placement order.
#include <string>
#include <tuple>
#include <vector>

#include "platform/Math.h"
#include "platform/services/Json.h"

namespace minicade {

struct MapPosition {
    float x = 0, y = 0, z = 0;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("x", &MapPosition::x), jsonField("y", &MapPosition::y),
                          jsonField("z", &MapPosition::z)};
    }
    Vec3 vec() const { return {x, y, z}; }
    static MapPosition of(Vec3 v) { return {v.x, v.y, v.z}; }
};

struct MapElement {
    std::string name;
    MapPosition position;
    // Start delay of the weapon of an "arrow" item; 0 for the others.
    float delay = 0;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &MapElement::name), jsonField("position", &MapElement::position),
                          jsonField("delay", &MapElement::delay)};
    }
};

struct MapData {
    std::vector<MapElement> mapElements;
    static constexpr auto jsonFields() { return std::tuple{jsonField("mapElements", &MapData::mapElements)}; }
};

}  // namespace minicade

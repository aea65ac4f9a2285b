#pragma once
// The 32 object layers and masks over them. Layers 0 to 12 have fixed names; the others can be
// named by the game (setLayerName). A mask holds bit i for layer i.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace minicade {

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Casts that are given no mask skip the "Ignore Raycast" layer.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

namespace layers {
constexpr int Default = 0, TransparentFX = 1, IgnoreRaycast = 2, Blocking = 3, Water = 4, UI = 5, Weapon = 6,
              Player = 7, Enemy = 8, Bullet = 9, Pickup = 10, Trap = 11, Wall = 12;
}

// The layer's index, or -1 for a name no layer has.
int layerFromName(std::string_view name);
// The layer's name; empty for an unnamed layer or an index out of range.
std::string_view layerName(int layer);
// Names one of the free layers (13 to 31); false (and a log line) for a fixed or invalid index.
bool setLayerName(int layer, std::string name);

// The mask of the named layers; unknown names are logged and add nothing.
uint32_t layerMask(std::initializer_list<std::string_view> names);
template <class... Names>
uint32_t layerMask(std::string_view first, Names... rest) {
    return layerMask({first, std::string_view(rest)...});
}
// Whether `layer` is in `mask`; layers outside 0..31 are in no mask.
constexpr bool maskHasLayer(uint32_t mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
}

}  // namespace minicade

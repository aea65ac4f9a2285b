/*
 * Keeps one process-wide table of layer names, shared by name lookups, renaming and mask building.
 * Nothing here locks it, so a rename must not overlap other uses on another thread.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/Log.h"

namespace minicade {

namespace {

constexpr int kFixedLayers = 13;

std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = {
        "Default", "TransparentFX", "Ignore Raycast", "Blocking", "Water", "UI", "Weapon",
        "Player",  "Enemy",         "Bullet",         "Pickup",   "Trap",  "Wall",
    };
    return table;
}

}  // namespace

int layerFromName(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, initially layer 13.
    if (name.empty()) return -1;
    auto& table = names();
    for (int i = 0; i < kLayerCount; ++i)
        if (table[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view layerName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    // The view points into the table, so renaming this layer invalidates it.
    return names()[static_cast<size_t>(layer)];
}

bool setLayerName(int layer, std::string name) {
    if (layer < kFixedLayers || layer >= kLayerCount) {
        Log::error("layer {0} cannot be renamed to '{1}'", layer, name);
        return false;
    }
    names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t layerMask(std::initializer_list<std::string_view> list) {
    // "Player" and "Enemy" give bits 7 and 8, a mask of 384.
    uint32_t mask = 0;
    for (std::string_view n : list) {
        int layer = layerFromName(n);
        if (layer < 0) Log::warning("unknown layer '{0}' left out of a mask", n);
        else mask |= 1u << layer;
    }
    return mask;
}

}  // namespace minicade

#pragma once
// Sorting layers, drawn from the first to the last: sprites of a later layer cover earlier ones
// whatever their order within the layer. An unknown layer name is logged once and sorts as
// "Default".
#include <string_view>
#include <vector>
#include <string>

namespace minicade {

// "Background", "Floor", "Shadow", "Default", "Item", "Enemy", "Player", "Weapon", "Effects",
// "Foreground", "UI".
const std::vector<std::string>& sortingLayerNames();
int sortingLayerIndex(std::string_view name);

}  // namespace minicade

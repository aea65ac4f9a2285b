#pragma once
// The props the map editor places, each built as the scene builds its own of that kind: wall
// pieces block movers and shots, torches light, the spike trap and the arrow trap hurt the
// player, the chest and the crate hold coins, the fountain heals. A saved map names them by
// template name. An item whose name holds "arrow" keeps its weapon's start delay in the map file.
#include <string>
#include <vector>

#include "platform/Template.h"

namespace minicade {
class Engine;
namespace content {

struct BuildingItemLook {
    std::string name;         // the template's name
    std::string sprite;       // its icon in the editor's list
    std::string title;        // shown in the list
    std::string description;  // one short line
};

std::vector<Template> arenaBuildingItems();
// The list's look of each item, in the same order.
const std::vector<BuildingItemLook>& arenaBuildingItemLooks();
// The pictures the items use that the arena art does not draw (the arrow trap and its arrow).
void registerBuildingItemArt(Engine& engine);

}  // namespace content
}  // namespace minicade

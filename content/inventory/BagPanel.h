#pragma once
// The bag as a player handles it, on a canvas laid out at 1280 × 720: the grid of slots with its
// kind tabs, the page row, the capacity and the last message, and above them the tool tip, the
// context menu and the drag image. The inventory screen and the arena's run both build it.
#include "inventory/ColorManager.h"
#include "inventory/ItemTypes.h"
#include "platform/Math.h"

namespace minicade {
class GameObject;
}
namespace minicade::InventorySystem {
class ItemGrid;
}

namespace minicade::content {

// The slot backgrounds by quality.
InventorySystem::ColorList bagQualityColours();
// Everything the player sees of `grid` under `canvas`, the grid's slots centred on `centre`, the
// tab of `shownFirst` chosen. The grid component itself lives wherever its owner put it.
void buildBagPanel(GameObject& canvas, InventorySystem::ItemGrid& grid, Vec2 centre,
                   InventorySystem::ItemType shownFirst);
// The tool tip, the context menu and the drag image, drawn over the panel; `overlay` is a later
// child of the canvas, or a canvas of its own sorted above it.
void buildBagOverlay(GameObject& overlay);

}  // namespace minicade::content

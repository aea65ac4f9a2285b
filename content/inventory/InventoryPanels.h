#pragma once
// The pieces of the inventory screen: the slots of the grid, the tool-tip panel, the right-click
// menu and the drag image.
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {
class GameObject;
}
namespace minicade::InventorySystem {
class Item;
class ItemGrid;
}  // namespace minicade::InventorySystem

namespace minicade::content::inventory_ui {

inline constexpr float kSlotSize = 64;
inline constexpr float kSlotStep = 76;
inline constexpr int kColumns = 7;
inline const Color kPanelText = Color::rgba8(236, 226, 200);

// 35 slots in 7 columns around `centre` of `parent`, given to the grid.
void buildSlots(GameObject& parent, Vec2 centre, InventorySystem::ItemGrid& grid);
void buildToolTipPanel(GameObject& overlay);
void buildContextMenu(GameObject& overlay);
void buildDragImage(GameObject& overlay);

}  // namespace minicade::content::inventory_ui

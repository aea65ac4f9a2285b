#include "content/arena/ArenaBagToggle.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "inventory/DragItem.h"
#include "inventory/ItemGrid.h"
#include "inventory/RightClickMenuManager.h"
#include "inventory/ToolTipSetting.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"

namespace minicade::content {

using Hold = GameManager::PauseHold;

bool ArenaBagToggle::shown() const { return panel && panel->activeSelf(); }

void ArenaBagToggle::open() {
    GameManager* game = RunContext::gameOf(engine());
    if (!panel || shown()) return;
    if (game && (game->pausedBy(Hold::Death) || game->pausedBy(Hold::SkillChoice))) return;
    if (game) game->PauseGame(Hold::Bag);
    panel->setActive(true);
    // What was collected since the panel was last shown.
    if (InventorySystem::ItemGrid* grid = InventorySystem::ItemGrid::Instance) grid->Refresh(grid->page);
}

void ArenaBagToggle::close() {
    if (!shown()) return;
    // Nothing of the panel stays over the run: its tool tip, its menu, an item being dragged.
    if (auto* tip = InventorySystem::ToolTipSetting::Instance) tip->Hide();
    if (auto* menu = InventorySystem::RightClickMenuManager::Instance) menu->Hide();
    if (auto* drag = InventorySystem::DragItem::Instance) drag->Hide();
    panel->setActive(false);
    if (GameManager* game = RunContext::gameOf(engine())) game->ResumeGame(Hold::Bag);
}

void ArenaBagToggle::onFrame() {
    // Escape is the menu's key: the bag closes with its own key or its button.
    if (engine().system<Input>().keyDown(Key::B)) toggle();
}

}  // namespace minicade::content

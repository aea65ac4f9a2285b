/*
 * Decides anew on every frame whether this slot's tip should be up and drives the one
 * ToolTipSetting panel that the slots share. The panel's shownBy names the ToolTip that last
 * filled it, while shown_ remembers that this one did; hide() needs both to agree before it closes
 * the panel.
 */
#include "inventory/ToolTip.h"

#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/RightClickMenuManager.h"
#include "inventory/ToolTipSetting.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace minicade::InventorySystem {

void ToolTip::onFrame() {
    Item* slot = gameObject().component<Item>();
    ToolTipSetting* panel = ToolTipSetting::Instance;
    if (!panel) return;
    const bool held = InventoryManager::Instance && InventoryManager::Instance->held();
    // An open context menu has the player's attention; the tool tip would lie under or over it.
    const bool menuOpen = RightClickMenuManager::Instance && RightClickMenuManager::Instance->shown();
    if (!slot || !slot->hovered() || slot->isEmpty() || slot->tooltip.empty() || held || menuOpen) {
        hide();
        return;
    }
    Canvas* canvas = Canvas::rootOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // Pointer pixels become canvas units, which Show expects: at scale 2, pixel 400 becomes 200.
    Vec2 pointer = engine().system<Input>().mousePosition() * (1.f / scale);
    // Hide clears shownBy, so a reopened tip is refilled even when its data is unchanged.
    if (panel->shownBy != this || panel->data() != slot->tooltip) panel->SetToolTip(slot->tooltip);
    panel->Show(InventoryManager::GetPositionByRoughEdge(pointer, panel->size(), showPosition));
    panel->shownBy = this;
    shown_ = true;
}

void ToolTip::onDeactivate() { hide(); }

void ToolTip::hide() {
    if (!shown_) return;
    shown_ = false;
    // If another slot has taken the panel over, only the flag drops and that slot's tip stays up.
    if (ToolTipSetting* panel = ToolTipSetting::Instance; panel && panel->shownBy == this) panel->Hide();
}

}  // namespace minicade::InventorySystem

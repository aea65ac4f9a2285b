/*
 * Lends a slot's picture and count to the shared DragItem while the pointer is down. The press
 * sets dragging_ once its checks pass, and the move and release do nothing without it, so a
 * refused press has no later effect.
 */
#include "inventory/MouseDrag.h"

#include "inventory/DragItem.h"
#include "inventory/Item.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace minicade::InventorySystem {

void MouseDrag::onPointerDown(const PointerEvent& e) {
    Item* slot = gameObject().component<Item>();
    DragItem* drag = DragItem::Instance;
    if (!allowDrag || !slot || slot->isEmpty() || !drag) return;
    dragging_ = true;
    slot->showContent(false);
    drag->Show(slot->sprite, slot->repeatable ? toText(slot->sum) : std::string(), e.position);
}

void MouseDrag::onDrag(const PointerEvent& e) {
    if (dragging_ && DragItem::Instance) DragItem::Instance->follow(e.position);
}

void MouseDrag::onPointerUp(const PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    // The content is shown again even if the drag image has gone meanwhile, so the slot does not
    // stay blank.
    if (Item* slot = gameObject().component<Item>()) slot->showContent(true);
    if (DragItem::Instance) DragItem::Instance->Hide();
}

}  // namespace minicade::InventorySystem

#pragma once
// Dragging a slot's content: a press of the mouse on a filled slot moves its picture and count
// onto the drag image at the pointer, which follows the pointer; the release brings them back
// and hides the drag image. The drop itself is the slot's (Item::onPointerUp).
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace minicade::InventorySystem {

class MouseDrag : public Component, public PointerHandler {
public:
    bool allowDrag = true;

    unsigned pointerEvents() const override { return Down | Up | Drag; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    bool dragging_ = false;
};

}  // namespace minicade::InventorySystem

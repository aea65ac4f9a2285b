#pragma once
// A slot's tool tip: while the pointer is over the slot, the slot shows something, no slot is
// held and the context menu is closed, the panel shows the slot's texts next to the pointer (on
// the `showPosition` side); otherwise it is hidden, once.
#include "inventory/ItemTypes.h"
#include "platform/Component.h"

namespace minicade::InventorySystem {

class ToolTip : public Component {
public:
    RoughEdge showPosition = RoughEdge::RightBottom;

protected:
    void onFrame() override;
    void onDeactivate() override;

private:
    void hide();
    bool shown_ = false;
};

}  // namespace minicade::InventorySystem

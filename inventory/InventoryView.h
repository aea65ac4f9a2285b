#pragma once
// The status line of the inventory screen, redrawn every frame: "records/capacity", the page
// shown and the page count, and the last message.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {
class TextLabel;
}

namespace minicade::InventorySystem {

class InventoryView : public Component {
public:
    Ref<TextLabel> countText, pageText, pageSumText, messageText;

protected:
    void onFrame() override;
};

}  // namespace minicade::InventorySystem

#pragma once
// Opens and closes the bag's panel during a run: the B key, the HUD's bag button and the pause
// page's. The run stands still while the bag is open, as it does for the menu, and is not opened
// over the death screen or a level-up choice.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade::content {

class ArenaBagToggle : public Component {
public:
    Ref<GameObject> panel;

    bool shown() const;
    void open();
    void close();
    void toggle() { shown() ? close() : open(); }

protected:
    void onFrame() override;
};

}  // namespace minicade::content

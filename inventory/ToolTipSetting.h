#pragma once
// The tool-tip panel: a title (the name), the effect and the description (the introduction),
// each in the colour tag of the item's quality, shown at a point of the canvas.
#include "inventory/ItemData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/EventList.h"

namespace minicade {
class GameObject;
class TextLabel;
}  // namespace minicade

namespace minicade::InventorySystem {

class ToolTipSetting : public Component {
public:
    static ToolTipSetting* Instance;

    Ref<TextLabel> title, effect, description;
    // The object shown and hidden (its own object when not set). Kept apart so that the panel
    // can start hidden while this component, and so the singleton, exists from the start.
    Ref<GameObject> panel;

    void SetToolTip(const TooltipData& data);
    // After every SetToolTip: what lays the panel out for its texts.
    EventList<const TooltipData&> toolTipSet;
    // Centres the panel on a point of the canvas (canvas units), kept inside the canvas.
    void Show(Vec2 position);
    void Hide();
    bool shown() const;
    // The panel's size in canvas units.
    Vec2 size() const;
    const TooltipData& data() const { return data_; }

    // Which slot's tool tip is up, so that leaving one slot for another does not hide the new one.
    const void* shownBy = nullptr;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    GameObject& panelObject() const;
    TooltipData data_;
};

}  // namespace minicade::InventorySystem

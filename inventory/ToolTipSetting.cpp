/*
 * Writes an item's texts into the tool-tip panel and places that panel inside the canvas.
 * SetToolTip should come before Show, because its toolTipSet listeners may resize the panel and
 * Show reads the size to place it. Show and Hide act on panelObject(), so this component stays
 * active when a separate panel is set.
 */
#include "inventory/ToolTipSetting.h"

#include <algorithm>

#include "inventory/ColorManager.h"
#include "inventory/ClaimFirstInstance.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace minicade::InventorySystem {

ToolTipSetting* ToolTipSetting::Instance = nullptr;

void ToolTipSetting::onCreate() { claimFirstInstance(Instance, this, "ToolTipSetting"); }
void ToolTipSetting::onDestroy() { releaseInstance(Instance, this); }

void ToolTipSetting::SetToolTip(const TooltipData& d) {
    data_ = d;
    auto set = [&d](const Ref<TextLabel>& label, const std::string& text) {
        if (TextLabel* l = label.get()) {
            // The colour comes as a tag in the text, so rich text has to be on.
            l->richText(true);
            l->text(ColorManager::colored(d.level, text));
        }
    };
    set(title, d.name);
    set(effect, d.effect);
    set(description, d.introduction);
    toolTipSet.invoke(d);
}

GameObject& ToolTipSetting::panelObject() const { return panel ? *panel.get() : gameObject(); }

Vec2 ToolTipSetting::size() const {
    auto* rect = panelObject().component<RectTransform>();
    return rect ? rect->sizeDelta() : Vec2{};
}

void ToolTipSetting::Show(Vec2 position) {
    if (auto* rect = panelObject().component<RectTransform>()) {
        Vec2 half = size() * 0.5f;
        if (Canvas* canvas = Canvas::rootOf(panelObject())) {
            Rect area = canvas->rootRect();
            // In an area from 0 to 800, a panel 200 wide asked for 750 is centred at 700. The max
            // keeps the upper bound from falling below the lower one, which std::clamp requires,
            // when the panel is larger than the canvas.
            position.x = std::clamp(position.x, area.x + half.x, std::max(area.x + half.x, area.xMax() - half.x));
            position.y = std::clamp(position.y, area.y + half.y, std::max(area.y + half.y, area.yMax() - half.y));
        }
        rect->anchors({0, 0}, {0, 0});
        rect->anchoredPosition(position);
    }
    panelObject().setActive(true);
}

void ToolTipSetting::Hide() {
    shownBy = nullptr;
    panelObject().setActive(false);
}

bool ToolTipSetting::shown() const { return panelObject().activeSelf(); }

}  // namespace minicade::InventorySystem

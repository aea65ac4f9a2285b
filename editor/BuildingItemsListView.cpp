/*
 * Fills the list once, when the component starts, so templates added afterwards get no button.
 * Each entry becomes a child of this object, and dressButton runs last, on a button whose title is
 * already set.
 */
#include "editor/BuildingItemsListView.h"

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "editor/ChooseBuildingButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void BuildingItemsListView::onStart() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) {
        Log::warning("the building list has no game manager to list the items of");
        return;
    }
    for (size_t i = 0; i < game->scene().buildingItems.size(); ++i) {
        const Template& item = game->scene().buildingItems[i];
        GameObject& entry = engine().instantiate(chooseBuildingButtonPrefab, gameObject());
        // Position follows the template's index: the first entry sits at y = -60, the second at
        // -100, the third at -140.
        if (auto* rect = entry.component<RectTransform>())
            rect->anchoredPosition({0, -60.f - 40.f * static_cast<float>(i)});
        auto* button = entry.component<ChooseBuildingButton>();
        // The entry already exists here, so it stays in the list untitled and the loop goes on.
        if (!button) {
            Log::error("the building list's button template has no ChooseBuildingButton");
            continue;
        }
        if (button->title) button->title->text(item.name);
        if (dressButton) dressButton(*button, item);
    }
}

}  // namespace minicade

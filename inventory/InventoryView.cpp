/*
 * Copies the bag's count, page and last message into the labels every frame, so nothing has to
 * announce a change; a missing label is skipped, and without a grid no label is written, not even
 * the message.
 */
#include "inventory/InventoryView.h"

#include "inventory/InventoryManager.h"
#include "inventory/ItemGrid.h"
#include "platform/Text.h"
#include "platform/ui/TextLabel.h"

namespace minicade::InventorySystem {

void InventoryView::onFrame() {
    ItemGrid* grid = ItemGrid::Instance;
    if (!grid) return;
    if (TextLabel* t = countText.get())
        t->text(format("{0}/{1}", static_cast<int>(grid->allItemData.size()), grid->equipBag.count));
    if (TextLabel* t = pageText.get()) t->text(toText(grid->page));
    if (TextLabel* t = pageSumText.get()) t->text(toText(grid->GetPageSum()));
    if (TextLabel* t = messageText.get(); t && InventoryManager::Instance) t->text(InventoryManager::Instance->lastMessage);
}

}  // namespace minicade::InventorySystem

/*
 * Copies an offered tool tip into a record of the same id, then overwrites its level with the
 * record's.
 */
#include "inventory/ItemData.h"

#include "platform/Log.h"

namespace minicade::InventorySystem {

void ItemData::SetTooltip(const TooltipData& t) {
    if (t.id != id) {
        Log::warning("Id error! (tool tip {0} offered to item {1})", t.id, id);
        return;
    }
    tooltip = t;
    tooltip.level = level;
}

}  // namespace minicade::InventorySystem

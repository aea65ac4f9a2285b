#pragma once
// The bag grouped by kind: four lists of the bag's own records, in bag order.
#include <vector>

#include "inventory/ItemData.h"

namespace minicade::InventorySystem {

class ItemClassifyList {
public:
    std::vector<ItemRecord> equipments, items, specials, tasks;

    // Empties the lists, then numbers the records by their place in `bag` (dataID) and files
    // each under its kind; a record of another kind is logged and left out.
    void Group(const std::vector<ItemRecord>& bag);
    // The records of the id's kind with that id (empty, logged, for an id beyond 3999).
    std::vector<ItemRecord> FindListById(int id) const;
    // The list of a kind.
    const std::vector<ItemRecord>& listOf(ItemType type) const;
    int Count() const;
};

}  // namespace minicade::InventorySystem

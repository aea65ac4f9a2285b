/*
 * Splits the bag into four lists that share its records, so a count changed through one list shows
 * in the others. Group rebuilds the lists; listOf, FindListById and Count read what the last Group
 * left, so it must run again after the bag gains, loses or reorders records.
 */
#include "inventory/ItemClassifyList.h"

#include "platform/Log.h"

namespace minicade::InventorySystem {

void ItemClassifyList::Group(const std::vector<ItemRecord>& bag) {
    equipments.clear();
    items.clear();
    specials.clear();
    tasks.clear();
    for (size_t i = 0; i < bag.size(); ++i) {
        const ItemRecord& r = bag[i];
        // The number counts across the whole bag, not within the kind: with equipment, item,
        // equipment in the bag, the second equipment gets 2 though it stands at index 1 of its own
        // list.
        r->dataID = static_cast<int>(i);
        switch (r->itemType) {
            case ItemType::Equipment: equipments.push_back(r); break;
            case ItemType::Item: items.push_back(r); break;
            case ItemType::Special: specials.push_back(r); break;
            case ItemType::Task: tasks.push_back(r); break;
            default: Log::warning("{0}'s Type Error!\n Id:{1}", r->tooltip.name, r->id);
        }
    }
}

const std::vector<ItemRecord>& ItemClassifyList::listOf(ItemType type) const {
    // Static, so the reference returned below outlives the call.
    static const std::vector<ItemRecord> none;
    switch (type) {
        case ItemType::Equipment: return equipments;
        case ItemType::Item: return items;
        case ItemType::Special: return specials;
        case ItemType::Task: return tasks;
    }
    return none;
}

std::vector<ItemRecord> ItemClassifyList::FindListById(int id) const {
    std::vector<ItemRecord> found;
    auto kind = kindOfId(id);
    if (!kind) {
        Log::warning("ItemType Error! (id {0})", id);
        return found;
    }
    for (const ItemRecord& r : listOf(*kind))
        if (r->id == id) found.push_back(r);
    return found;
}

int ItemClassifyList::Count() const {
    return static_cast<int>(equipments.size() + items.size() + specials.size() + tasks.size());
}

}  // namespace minicade::InventorySystem

#pragma once
// One item record: a catalogue entry, or a stack in the bag. Records in the bag are shared
// between the bag's list and its lists by kind, so a count lowered through either is the bag's.
#include <memory>
#include <string>

#include "inventory/ItemTypes.h"

namespace minicade::InventorySystem {

// The texts of a tool tip.
struct TooltipData {
    int id = 0;
    ItemLevel level = ItemLevel::None;
    std::string name, introduction, effect;

    bool empty() const { return name.empty() && introduction.empty() && effect.empty(); }
    void Clear() { *this = {}; }
    bool operator==(const TooltipData&) const = default;
};

struct ItemData {
    int dataID = 0;  // index of the record in the bag's list
    bool repeatable = false;
    int id = 0;
    int num = 1;
    int maxSum = 1;
    ItemType itemType = ItemType::Item;
    ItemLevel level = ItemLevel::None;
    EquipmentType equipmentType = EquipmentType::None;
    std::string picName;
    TooltipData tooltip;

    std::shared_ptr<ItemData> Clone() const { return std::make_shared<ItemData>(*this); }
    // Takes the tool tip when its id is the record's (it then takes the record's quality);
    // otherwise logs "Id error!" and keeps the one it has.
    void SetTooltip(const TooltipData& t);
    // The largest count one stack holds: maxSum for a countable record, 1 for any other.
    int stackLimit() const { return repeatable ? (maxSum > 0 ? maxSum : 1) : 1; }
    bool operator==(const ItemData&) const = default;
};

using ItemRecord = std::shared_ptr<ItemData>;

}  // namespace minicade::InventorySystem

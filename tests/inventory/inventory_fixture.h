#pragma once
// A small inventory for the tests: a catalogue made in code (equipment 1-40, a potion 1004 of
// stacks of 10, bread 1001 of stacks of 20), the grid with a capacity, and optionally the page
// of slots and the menu of the real screen.
#include <string>

#include "inventory/ItemCatalogue.h"
#include "inventory/ItemDataController.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace minicade::testsupport {

inline InventorySystem::ItemRecord makeRecord(int id, bool repeatable, int maxSum, InventorySystem::ItemLevel level,
                                              InventorySystem::EquipmentType slot, std::string name) {
    using namespace InventorySystem;
    auto r = std::make_shared<ItemData>();
    r->id = id;
    r->repeatable = repeatable;
    r->maxSum = maxSum;
    r->itemType = *kindOfId(id);
    r->level = level;
    r->equipmentType = slot;
    r->picName = "pic" + std::to_string(id);
    r->tooltip = {id, level, name, name + " intro", name + " effect"};
    return r;
}

inline InventorySystem::Catalogue smallCatalogue() {
    using namespace InventorySystem;
    Catalogue c;
    for (int id = 1; id <= 40; ++id)
        c.byKind[0].push_back(makeRecord(id, false, 1, static_cast<ItemLevel>(id % 6 + 1),
                                         static_cast<EquipmentType>(id % 6 + 1), "装备" + std::to_string(id)));
    c.byKind[1].push_back(makeRecord(1004, true, 10, ItemLevel::Green, EquipmentType::None, "红色药水"));
    c.byKind[1].push_back(makeRecord(1001, true, 20, ItemLevel::White, EquipmentType::None, "面包"));
    return c;
}

struct InventoryWorld {
    Engine engine;
    GameObject& root = engine.createObject("InventorySystem");
    InventorySystem::ItemDataController& catalogue =
        root.addComponent<InventorySystem::ItemDataController>(smallCatalogue());
    InventorySystem::ItemGrid& grid = root.addComponent<InventorySystem::ItemGrid>();

    explicit InventoryWorld(int capacity = 70) { grid.equipBag.count = capacity; }

    // The counts of the bag's records of an id, in bag order.
    std::vector<int> counts(int id) const {
        std::vector<int> out;
        for (const auto& r : grid.allItemData)
            if (r->id == id) out.push_back(r->num);
        return out;
    }
};

}  // namespace minicade::testsupport

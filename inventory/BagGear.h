#pragma once
// The bag's capacity: how many records it can hold and how many it holds.
namespace minicade::InventorySystem {

struct BagGear {
    int count = 1;
    int fieldCount = 0;

    bool full() const { return fieldCount >= count; }
    int RemainSlot() const { return count > fieldCount ? count - fieldCount : 0; }
};

}  // namespace minicade::InventorySystem

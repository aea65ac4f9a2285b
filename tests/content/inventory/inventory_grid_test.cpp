// The bag's records: adding with stacks and capacity (all or nothing), removing, swapping,
// pages of 35, and the kinds' lists.
#include <gtest/gtest.h>

#include "content/inventory/InventoryPanels.h"
#include "inventory/Item.h"
#include "platform/Log.h"
#include "tests/inventory/inventory_fixture.h"

using namespace minicade;
using namespace minicade::InventorySystem;
using testsupport::InventoryWorld;

namespace {

using Counts = std::vector<int>;

// Stacks of 1004 hold 10. Adding 5 to stacks of 7 and 6 puts 3 in the first and the remaining 2 in
// the second, giving 10 and 8; a new record starts only when the part stacks are full.
TEST(InventoryGridTest, AddingFillsPartStacksFirstThenNewStacks) {
    struct Case {
        const char* what;
        Counts before;
        int add;
        Counts after;
    };
    const Case cases[] = {
        {"5 onto 8 of 10", {8}, 5, {10, 3}},
        {"into an empty bag, over two stacks", {}, 13, {10, 3}},
        {"tops up two part stacks in bag order", {7, 6}, 5, {10, 8}},
        {"exactly fills", {8}, 2, {10}},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, so neither records nor counts carry over.
        InventoryWorld w;
        for (int n : c.before) {
            ItemData stack = *w.catalogue.FindItemDataWithId(1004);
            stack.num = n;
            // The unchecked way keeps part stacks apart, which AddItem would have merged before
            // the case began.
            ASSERT_TRUE(w.grid.AddItemWithoutCheck(stack));
        }
        EXPECT_TRUE(w.grid.AddItem(1004, c.add)) << c.what;
        EXPECT_EQ(w.counts(1004), c.after) << c.what;
        // The bag keeps its own count of used fields beside the list of records, and the two must
        // agree after each add.
        EXPECT_EQ(w.grid.equipBag.fieldCount, static_cast<int>(w.grid.allItemData.size())) << c.what;
    }
}

TEST(InventoryGridTest, WhatDoesNotFitAsAWholeIsRefusedAndNothingChanges) {
    LogCapture log;
    // The argument is the bag's capacity in records, not in units.
    InventoryWorld w(2);
    // An id with no stack yet: 25 needs three stacks of 10 and the bag has two slots.
    EXPECT_FALSE(w.grid.AddItem(1004, 25));
    // The room is worked out before anything is added; otherwise two stacks of 10 would remain
    // from the refused 25.
    EXPECT_TRUE(w.grid.allItemData.empty());
    EXPECT_TRUE(log.contains("Inventory is full!"));
    // 15 needs two records, 10 and 5, which uses up both slots.
    ASSERT_TRUE(w.grid.AddItem(1004, 15));
    EXPECT_EQ(w.counts(1004), (Counts{10, 5}));
    // The part stack holds 5 more, not 6.
    EXPECT_FALSE(w.grid.AddItem(1004, 6));
    EXPECT_EQ(w.counts(1004), (Counts{10, 5}));
    // A full bag takes nothing, not even through the unchecked way.
    log.clear();
    EXPECT_FALSE(w.grid.AddItem(1001, 1));
    EXPECT_FALSE(w.grid.AddItemWithoutCheck(*w.catalogue.FindItemDataWithId(1001)));
    EXPECT_TRUE(log.contains("Inventory Full"));
    EXPECT_EQ(w.grid.allItemData.size(), 2u);
    EXPECT_TRUE(w.grid.CheckFull());
}

// Three different refusals: 999 has no catalogue entry, a count of 0 is nothing to add, and 5000
// belongs to no kind.
TEST(InventoryGridTest, UnknownIdsAndNonPositiveCountsAddNothing) {
    LogCapture log;
    InventoryWorld w;
    EXPECT_FALSE(w.grid.AddItem(999, 1));
    EXPECT_TRUE(log.contains("Can't Find id = 999's item mes"));
    EXPECT_FALSE(w.grid.AddItem(1004, 0));
    EXPECT_FALSE(w.grid.AddItem(5000, 1));
    EXPECT_TRUE(w.grid.allItemData.empty());
}

// A count of three becomes three records of one, each taking a slot of its own.
TEST(InventoryGridTest, EquipmentNeverStacks) {
    InventoryWorld w;
    ASSERT_TRUE(w.grid.AddItem(3, 3));
    EXPECT_EQ(w.counts(3), (Counts{1, 1, 1}));
}

TEST(InventoryGridTest, RemovingLowersOrTakesOutAndRenumbers) {
    InventoryWorld w;
    w.grid.AddItem(1, 1);
    w.grid.AddItem(1004, 7);
    w.grid.AddItem(2, 1);
    // The first argument is the position in the bag, not the item's id: position 1 holds the
    // potion, and 7 - 3 leaves 4.
    EXPECT_TRUE(w.grid.RemoveItem(1, 3));
    EXPECT_EQ(w.counts(1004), (Counts{4}));
    // Taking the last 4 removes the record instead of leaving one with a count of 0.
    EXPECT_TRUE(w.grid.RemoveItem(1, 4));
    EXPECT_TRUE(w.counts(1004).empty());
    ASSERT_EQ(w.grid.allItemData.size(), 2u);
    EXPECT_EQ(w.grid.allItemData[1]->id, 2);
    // The record behind the removed one moves up from 2 to 1. Its dataID has to follow, because
    // slots and removals address records by that number.
    EXPECT_EQ(w.grid.allItemData[1]->dataID, 1);
    EXPECT_EQ(w.grid.equipBag.fieldCount, 2);
    LogCapture log;
    // Position 7 is past the two records left, so the call logs and returns false.
    EXPECT_FALSE(w.grid.RemoveItem(7));
    EXPECT_TRUE(log.contains("Delete failed"));
}

TEST(InventoryGridTest, SwapExchangesRecordsAndTheirNumbers) {
    InventoryWorld w;
    w.grid.AddItem(1, 1);
    w.grid.AddItem(1004, 3);
    // Holding the record itself shows that the swap moves records between positions and updates
    // their numbers in place, instead of copying contents.
    ItemRecord first = w.grid.allItemData[0];
    ASSERT_TRUE(w.grid.SwapItemDataByDataID(0, 1));
    EXPECT_EQ(w.grid.allItemData[1], first);
    EXPECT_EQ(first->dataID, 1);
    EXPECT_EQ(w.grid.allItemData[0]->dataID, 0);
    // One valid position is not enough; a swap with a position outside the bag is refused.
    EXPECT_FALSE(w.grid.SwapItemDataByDataID(0, 5));
}

// Twelve of 1004 make records of 10 and 2; with the bread that is three items, beside one piece of
// equipment. The counts are of records, not units.
TEST(InventoryGridTest, KindsAreListedApartAndFoundById) {
    InventoryWorld w;
    w.grid.AddItem(1004, 12);
    w.grid.AddItem(1, 1);
    w.grid.AddItem(1001, 1);
    EXPECT_EQ(w.grid.loadedItems.equipments.size(), 1u);
    EXPECT_EQ(w.grid.loadedItems.items.size(), 3u);
    EXPECT_EQ(w.grid.loadedItems.Count(), 4);
    auto potions = w.grid.loadedItems.FindListById(1004);
    ASSERT_EQ(potions.size(), 2u);
    // The lists hold the bag's own records: a count lowered through them is the bag's.
    potions[0]->num -= 1;
    EXPECT_EQ(w.counts(1004), (Counts{9, 2}));
    LogCapture log;
    // 4000 belongs to no kind, so there is no list to search: the result is empty and the error is
    // logged.
    EXPECT_TRUE(w.grid.loadedItems.FindListById(4000).empty());
    EXPECT_TRUE(log.contains("ItemType Error!"));
}

struct InventoryPages : ::testing::Test {
    InventoryWorld w;
    void SetUp() override { content::inventory_ui::buildSlots(w.root, {}, w.grid); }
    // Negating isEmpty gives 1 for a filled slot and 0 for an empty one, so the sum is the number
    // of records on show.
    int filledSlots() const {
        int n = 0;
        for (const auto& slot : w.grid.itemList) n += !slot->isEmpty();
        return n;
    }
};

TEST_F(InventoryPages, ThirtySixRecordsMakeTwoPagesTheSecondHoldingOne) {
    // An empty bag still has one page, so page numbers start at 1 whatever the bag holds.
    EXPECT_EQ(w.grid.GetPageSum(), 1);
    for (int id = 1; id <= 36; ++id) w.grid.AddItem(id, 1);
    ASSERT_EQ(w.grid.itemList.size(), 35u);
    EXPECT_EQ(w.grid.GetPageSum(), 2);
    w.grid.NextPage();
    EXPECT_EQ(w.grid.page, 2);
    EXPECT_EQ(filledSlots(), 1);
    EXPECT_EQ(w.grid.itemList[0]->id, 36);
    // gridIndex runs on across pages while FixedGridIndex starts again on each: the first slot of
    // page 2 is 35 overall and 0 on its page.
    EXPECT_EQ(w.grid.itemList[0]->gridIndex, 35);
    EXPECT_EQ(w.grid.itemList[0]->FixedGridIndex(), 0);
    // An empty slot answers -1, which cannot be mistaken for record 0.
    EXPECT_EQ(w.grid.itemList[1]->DataID(), -1);
    w.grid.NextPage();  // no third page
    EXPECT_EQ(w.grid.page, 2);
    // The first call goes back to page 1 and the second has nowhere to go, so the page must not
    // fall to 0.
    w.grid.PrevPage();
    w.grid.PrevPage();
    EXPECT_EQ(w.grid.page, 1);
    EXPECT_EQ(filledSlots(), 35);
    // The index starts at 0 and the ids at 1, so index 34 holds id 35.
    EXPECT_EQ(w.grid.FindItemByGridIndex(34)->id, 35);
}

TEST_F(InventoryPages, ASlotShowsItsRecordAndRebuildsIt) {
    w.grid.AddItem(1004, 7);
    // With a single argument the number picks the kind, 1 for items and 0 for equipment, not the
    // page.
    w.grid.ShowItems(1);
    Item& slot = *w.grid.itemList[0];
    EXPECT_EQ(slot.id, 1004);
    EXPECT_EQ(slot.sum, 7);
    EXPECT_EQ(slot.name, "红色药水");
    EXPECT_EQ(slot.spriteName, "ItemSprites/pic1004");
    ItemData back = slot.ToItemData();
    // Reading a slot back must give a record equal to the one in the bag, or something would be
    // lost between showing an item and rebuilding it.
    EXPECT_EQ(back, *w.grid.allItemData[0]);
    // The page of equipment shows none of it.
    w.grid.ShowItems(0);
    EXPECT_EQ(filledSlots(), 0);
    EXPECT_EQ(w.grid.GetPageSum(), 1);
}

}  // namespace

// The saved bag: written into the data folder, replaced at every save, read back by element
// names over the catalogue, and bad files or items left out with a log line.
#include <gtest/gtest.h>

#include <filesystem>

#include "inventory/BagFile.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "tests/platform/TempDataFolder.h"
#include "tests/inventory/inventory_fixture.h"

using namespace minicade;
using namespace minicade::InventorySystem;
using testsupport::InventoryWorld;

namespace {

struct InventoryBagFile : ::testing::Test {
    testsupport::TempDataFolder data;
    InventoryWorld w;

    std::string fileText() const { return readFile(bagFilePath()).value_or(""); }
    // Wraps the item markup in the root and bag elements that LoadSaved expects. The assertion
    // returns only from this helper, so after a failed write the calling test goes on and fails at
    // its own checks.
    void writeBagText(const std::string& items) {
        ASSERT_TRUE(writeFileAtomic(bagFilePath(), "<Inventory><inventory_items>" + items + "</inventory_items></Inventory>"));
    }
};

TEST_F(InventoryBagFile, AMixedBagComesBackAsItWasSaved) {
    // Thirteen potions overflow a stack of 10 and become records of 10 and 3. With one piece of
    // equipment and the bread, the bag has four records, three of them items.
    w.grid.AddItem(12, 1);
    w.grid.AddItem(1004, 13);
    w.grid.AddItem(1001, 4);
    // Saved with the equipment; the tool tip follows its record's quality.
    w.grid.allItemData[0]->level = w.grid.allItemData[0]->tooltip.level = ItemLevel::Orange;
    ASSERT_TRUE(w.grid.Save());
    EXPECT_EQ(bagFilePath().parent_path(), data.path());
    const std::string text = fileText();
    EXPECT_NE(text.find("<item dataID=\"0000\" id=\"0012\">"), std::string::npos) << text;
    // dataID is the position in the bag, padded to four digits like the id. Equipment 12 is at 0
    // and the potion stacks are at 1 and 2, so this finds the second stack.
    EXPECT_NE(text.find("<item dataID=\"0002\" id=\"1004\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<repeatable>True</repeatable>"), std::string::npos);
    EXPECT_NE(text.find("<equipmentType>"), std::string::npos);

    // Copies the values, not the shared pointers, so the comparison below cannot be made against
    // the bag's own objects.
    std::vector<ItemData> saved;
    for (const auto& r : w.grid.allItemData) saved.push_back(*r);
    // Empties the bag in memory first, so whatever LoadSaved brings back can only have come from
    // the file.
    w.grid.Load(std::vector<ItemRecord>{});
    w.grid.LoadSaved();
    ASSERT_EQ(w.grid.allItemData.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(*w.grid.allItemData[i], saved[i]) << i;
    EXPECT_EQ(w.grid.loadedItems.items.size(), 3u);
}

TEST_F(InventoryBagFile, EverySaveReplacesTheBagAndKeepsTheRestOfTheFile) {
    // The file starts with a different root and no bag in it, so the first save has to add one
    // beside the settings.
    ASSERT_TRUE(writeFileAtomic(bagFilePath(), "<Game><settings volume=\"3\"/></Game>"));
    w.grid.AddItem(1004, 2);
    ASSERT_TRUE(w.grid.Save());
    w.grid.AddItem(1001, 1);
    ASSERT_TRUE(w.grid.Save());
    const std::string text = fileText();
    size_t first = text.find("<inventory_items>");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just past the first match finds a second opening tag if the later save had
    // appended a bag.
    EXPECT_EQ(text.find("<inventory_items>", first + 1), std::string::npos) << text;
    EXPECT_NE(text.find("<settings volume=\"3\""), std::string::npos);
    EXPECT_NE(text.find("id=\"1001\""), std::string::npos);
}

TEST_F(InventoryBagFile, ChildrenAreReadByNameAndMissingOnesComeFromTheCatalogue) {
    // The first item gives its count and a lower-case "true", where Save writes "True". The second
    // has nothing but an unpadded id, so the rest of its record has to be filled in.
    writeBagText(
        "<item dataID=\"0000\" id=\"1004\"><num>6</num><repeatable>true</repeatable><itemType>Item</itemType></item>"
        "<item id=\"7\"/>");
    w.grid.LoadSaved();
    ASSERT_EQ(w.grid.allItemData.size(), 2u);
    const ItemData& potion = *w.grid.allItemData[0];
    EXPECT_EQ(potion.num, 6);
    EXPECT_EQ(potion.maxSum, 10);
    EXPECT_EQ(potion.picName, "pic1004");
    EXPECT_EQ(potion.tooltip.name, "红色药水");
    const ItemData& armour = *w.grid.allItemData[1];
    EXPECT_EQ(armour.itemType, ItemType::Equipment);
    EXPECT_EQ(armour.level, w.catalogue.FindItemDataWithId(7)->level);
    // The second item carries no dataID, so the 1 comes from its place after the potion.
    EXPECT_EQ(armour.dataID, 1);
}

// Each unreadable item stands beside a good one, so a case also proves that one bad entry does not
// stop the reading of the next.
TEST_F(InventoryBagFile, ItemsThatCannotBeReadAreKeptAsTheyStandAndSavedBack) {
    struct Case {
        const char* item;
        const char* fragment;
    };
    const Case cases[] = {
        {"<item id=\"555\"/>", "the catalogue has no item 555"},
        {"<item id=\"abc\"/>", "attribute id \"abc\" is not a number"},
        {"<item id=\"1004\"><num>lots</num></item>", "num \"lots\" is not a count"},
        {"<item id=\"1004\"><num>-2</num></item>", "num \"-2\" is not a count"},
        {"<item id=\"3\"><level>Gold</level></item>", "level \"Gold\" is no quality"},
        {"<item id=\"3\"><itemType>Task</itemType></item>", "itemType \"Task\""},
        {"<item id=\"1004\"><repeatable>maybe</repeatable></item>", "neither True nor False"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so a message logged for an earlier case cannot satisfy this one.
        LogCapture log;
        writeBagText(std::string(c.item) + "<item id=\"1001\"><num>3</num></item>");
        w.grid.LoadSaved();
        ASSERT_EQ(w.grid.allItemData.size(), 1u) << c.item;
        EXPECT_EQ(w.grid.allItemData[0]->id, 1001) << c.item;
        EXPECT_TRUE(log.contains(c.fragment)) << c.item;
        ASSERT_EQ(w.grid.keptItems().size(), 1u) << c.item;
        // The next change saves the bag: the item that was not read is written back as it was.
        const std::string kept = w.grid.keptItems()[0];
        // With this flag on, AddItem itself writes the file. The bread goes from 3 to 4 in the
        // same stack of 20, which the reload then shows.
        w.grid.saveAfterChanges = true;
        w.grid.AddItem(1001, 1);
        w.grid.saveAfterChanges = false;
        w.grid.LoadSaved();
        EXPECT_EQ(w.counts(1001), (std::vector<int>{4})) << c.item;
        ASSERT_EQ(w.grid.keptItems().size(), 1u) << c.item;
        EXPECT_EQ(w.grid.keptItems()[0], kept) << c.item;
    }
}

// A bag of 36 equipment pieces read while the equipment catalogue failed to load, changed and
// saved, then read again once the catalogue is back: every piece is still there.
TEST_F(InventoryBagFile, ABrokenCatalogueCostsNoItem) {
    // Equipment does not stack, so the 36 pieces and the bread take 37 of the 70 places.
    for (int id = 1; id <= 36; ++id) w.grid.AddItem(id, 1);
    w.grid.AddItem(1001, 2);
    ASSERT_TRUE(w.grid.Save());
    // Read, changed and saved as the game does while the equipment catalogue is missing.
    const CatalogueLookup itemsOnly = [this](int id) { return id >= 1000 ? w.catalogue.FindItemDataWithId(id) : nullptr; };
    // Called directly with the reduced lookup, since the grid would use its complete catalogue.
    LoadedBag broken = loadBagFile(bagFilePath(), itemsOnly);
    EXPECT_EQ(broken.records.size(), 1u);  // the bread
    EXPECT_EQ(broken.kept.size(), 36u);
    broken.records[0]->num = 3;
    // The kept entries must be handed back together with the records. They are what carries the 36
    // pieces into the new file.
    ASSERT_TRUE(saveBagFile(bagFilePath(), broken.records, broken.kept));
    w.grid.LoadSaved();
    EXPECT_EQ(w.grid.loadedItems.equipments.size(), 36u);
    EXPECT_EQ(w.counts(1001), (std::vector<int>{3}));
    EXPECT_TRUE(w.grid.keptItems().empty());
}

TEST_F(InventoryBagFile, AFileThatIsNotXmlIsKeptAsideAndTheBagStartsEmpty) {
    LogCapture log;
    // Puts something in the bag in memory, so that finding it empty later shows the failed load
    // cleared it.
    w.grid.AddItem(1004, 3);
    ASSERT_TRUE(writeFileAtomic(bagFilePath(), "<Inventory><inventory_items><item"));
    w.grid.LoadSaved();
    EXPECT_TRUE(w.grid.allItemData.empty());
    auto aside = bagFilePath();
    // Appending with += extends the file name itself, while /= would have made a path inside a
    // folder of that name.
    aside += ".broken-1";
    EXPECT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(readFile(aside).value_or(""), "<Inventory><inventory_items><item");
    EXPECT_TRUE(log.contains("is not XML"));
    // Saving now writes a fresh file and leaves the kept one alone.
    w.grid.AddItem(1001, 1);
    ASSERT_TRUE(w.grid.Save());
    EXPECT_NE(fileText().find("id=\"1001\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(InventoryBagFile, OnlyABagElementIsLoaded) {
    LogCapture log;
    w.grid.AddItem(1004, 3);
    pugi::xml_document doc;
    // The item inside is one the catalogue knows, so the element's name is the reason for the
    // refusal.
    doc.append_child("other_items").append_child("item").append_attribute("id").set_value("1001");
    EXPECT_FALSE(w.grid.Load(doc.first_child()));
    // A refused element leaves the bag untouched, unlike a missing file, which empties it below.
    EXPECT_EQ(w.counts(1004), (std::vector<int>{3}));
    EXPECT_TRUE(log.contains("\"other_items\" is not \"inventory_items\""));
    // No file at all: an empty bag, quietly.
    w.grid.LoadSaved();
    EXPECT_TRUE(w.grid.allItemData.empty());
}

}  // namespace

// The item catalogue and tool-tip files: the game's own files, problems named with file and
// line, and tool tips paired by id.
#include <gtest/gtest.h>

#include <set>

#include "content/inventory/InventoryArt.h"
#include "inventory/Item.h"
#include "inventory/ItemCatalogue.h"
#include "inventory/ItemDataController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteLibrary.h"

using namespace minicade;
using namespace minicade::InventorySystem;

namespace {

std::string catalogueWith(const std::string& items) {
    return "<?xml version=\"1.0\"?>\n<ItemMes>\n" + items + "</ItemMes>\n";
}

std::string item(int id, const char* type, const char* repeatable, const char* level, const char* slot,
                 const char* maxSum, const char* pic = "pic") {
    return "  <Item ID=\"" + std::to_string(id) + "\" type=\"" + type + "\">\n    <a>" + repeatable + "</a><b>" + level +
           "</b><c>" + slot + "</c><d>" + maxSum + "</d><e>" + pic + "</e>\n  </Item>\n";
}

// Runs the real data through the controller, then checks that the records cover the slots and
// qualities and that each can be drawn and described.
TEST(InventoryCatalogueTest, TheGamesCatalogueLoadsWithEveryPieceDrawn) {
    Engine engine;
    content::registerInventoryArt(engine);
    // No catalogue is handed over here, so the controller reads the game's own files; the tool-tip
    // test further down passes in a prepared one instead.
    auto& controller = engine.createObject("Catalogue").addComponent<ItemDataController>();
    const Catalogue& c = controller.catalogue();
    // Each problem becomes a failure of its own, so one run names them all rather than stopping at
    // the first.
    for (const FileProblem& p : c.problems) ADD_FAILURE() << p.text();
    const auto& equipment = c.of(ItemType::Equipment);
    const auto& items = c.of(ItemType::Item);
    EXPECT_GE(equipment.size(), 12u);
    EXPECT_GE(items.size(), 12u);
    std::set<EquipmentType> slots;
    std::set<ItemLevel> qualities;
    for (const auto& r : equipment) {
        slots.insert(r->equipmentType);
        qualities.insert(r->level);
    }
    // The sets drop repeats, so this counts distinct body slots. Losing the last piece for one
    // slot brings it down to 5 even if the catalogue still has plenty of equipment.
    EXPECT_EQ(slots.size(), 6u);
    EXPECT_EQ(qualities.size(), 6u);
    // The braces copy both lists, which does no harm because the loop just reads the records.
    for (const auto& list : {equipment, items})
        for (const auto& r : list) {
            EXPECT_FALSE(r->tooltip.name.empty()) << r->id;
            EXPECT_FALSE(r->tooltip.effect.empty()) << r->id;
            // A record holds the bare picture name; itemSpriteName turns it into the name under
            // which the library knows the sprite, so looking up picName directly would not test
            // the same path.
            auto sprite = engine.system<SpriteLibrary>().find(itemSpriteName(r->picName));
            // This has to be an ASSERT: the next line dereferences the sprite, and a missing one
            // must end the test first.
            ASSERT_TRUE(sprite) << r->picName;
            EXPECT_EQ(sprite->rect.width, 32);
        }
    for (const auto& r : items) EXPECT_TRUE(r->repeatable) << r->id;
    // The texts depend on the catalogue in use: id 1004 is an apple in the game's files, while the
    // fixture's catalogue in the bag tests gives the same id the name 红色药水.
    const ItemData* potion = controller.FindItemDataWithId(1004);
    ASSERT_TRUE(potion);
    EXPECT_EQ(potion->tooltip.name, "苹果");
}

// Each case has one defect and must yield exactly one problem and no records, so a bad entry
// discards the good ones read with it.
TEST(InventoryCatalogueTest, AMalformedCatalogueIsRejectedNamingFileElementAndLine) {
    struct Case {
        const char* what;
        std::string text;
        // Zero means that no particular line is expected, as for text that does not parse as XML
        // at all.
        int line;
        const char* fragment;
    };
    const std::string good = item(1, "equipment", "false", "blue", "head", "1");
    const Case cases[] = {
        {"kind word", catalogueWith(good + item(2, "weapon", "false", "blue", "head", "1")), 6,
         "Can't convert this string to ItemType!"},
        {"quality word", catalogueWith(good + item(2, "equipment", "false", "gold", "head", "1")), 7, "ItemLevel"},
        {"body slot", catalogueWith(good + item(2, "Equipment", "false", "blue", "tail", "1")), 7, "EquipmentType"},
        {"maxSum", catalogueWith(good + item(1002, "item", "true", "white", "none", "ten")), 7, "maxSum"},
        {"id of another kind", catalogueWith(good + item(1002, "equipment", "false", "blue", "head", "1")), 6,
         "not of the kind"},
        {"twice", catalogueWith(good + good), 6, "listed twice"},
        {"too few children", catalogueWith("  <Item ID=\"3\" type=\"equipment\"><a>false</a></Item>\n"), 3,
         "needs five child elements"},
        {"not XML", catalogueWith(good) + "<", 0, "not XML"},
        {"root", "<Items>\n" + good + "</Items>", 1, "root element"},
        {"picture not UTF-8", catalogueWith(good + item(2, "equipment", "false", "blue", "head", "1", "pic\xFF")), 7,
         "the picture name is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        CatalogueRead read = readCatalogue(c.text, "ItemMes_Weapons.xml");
        EXPECT_TRUE(read.records.empty()) << c.what;
        // Fatal on purpose, since problems[0] is read straight afterwards.
        ASSERT_EQ(read.problems.size(), 1u) << c.what;
        const FileProblem& p = read.problems[0];
        EXPECT_EQ(p.file, "ItemMes_Weapons.xml") << c.what;
        if (c.line) {
            EXPECT_EQ(p.line, c.line) << c.what << ": " << p.text();
        }
        EXPECT_NE(p.message.find(c.fragment), std::string::npos) << c.what << ": " << p.text();
    }
}

// The children are named a to e, yet are read as repeatable, level, slot, limit and picture: their
// position decides. The picture name also loses its surrounding spaces.
TEST(InventoryCatalogueTest, WordsAreReadInAnyCaseAndNamesOfElementsDoNotMatter) {
    CatalogueRead read = readCatalogue(catalogueWith(item(1003, "ITEM", "True", "Purple", "NONE", "25", " potion ")), "x");
    // The streamed text is evaluated only when the assertion fails, when there is a problem to
    // index; on success problems[0] is not touched.
    ASSERT_TRUE(read.problems.empty()) << read.problems[0].text();
    ASSERT_EQ(read.records.size(), 1u);
    const ItemData& r = *read.records[0];
    EXPECT_EQ(r.itemType, ItemType::Item);
    EXPECT_TRUE(r.repeatable);
    EXPECT_EQ(r.level, ItemLevel::Purple);
    EXPECT_EQ(r.maxSum, 25);
    EXPECT_EQ(r.picName, "potion");
}

// Pairing by position would give record 1 the text of 3, because the tips are listed as 3, 1 and
// leave out 2.
TEST(InventoryCatalogueTest, ToolTipsPairWithRecordsByIdInAnyOrder) {
    CatalogueRead read = readCatalogue(catalogueWith(item(1, "equipment", "false", "blue", "head", "1") +
                                                     item(2, "equipment", "false", "pink", "body", "1") +
                                                     item(3, "equipment", "false", "white", "foot", "1")),
                                       "cat");
    ASSERT_EQ(read.records.size(), 3u);
    // In another order, and without an entry for 2.
    TooltipRead tips = readTooltips("<TooltipData>\n"
                                    "  <Tooltip ID=\"3\"><n>靴</n><i>旧靴子</i><e>速度</e></Tooltip>\n"
                                    "  <Tooltip ID=\"1\"><n>盔</n><i>铁盔</i><e>防御</e></Tooltip>\n"
                                    "</TooltipData>\n",
                                    "tips");
    ASSERT_TRUE(tips.problems.empty());
    // The texts are written into the records themselves, while the returned list names the records
    // left without one.
    auto problems = attachTooltips(read.records, tips, "tips");
    EXPECT_EQ(read.records[0]->tooltip.name, "盔");
    // The tool-tip file carries no quality, so Blue can have come only from the record.
    EXPECT_EQ(read.records[0]->tooltip.level, ItemLevel::Blue);
    // An item without an entry keeps an empty tool tip and does not stop record 3 from getting its
    // own.
    EXPECT_TRUE(read.records[1]->tooltip.empty());
    EXPECT_EQ(read.records[2]->tooltip.introduction, "旧靴子");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("no tool tip for the item 2"), std::string::npos);
}

TEST(InventoryCatalogueTest, AMalformedToolTipFileIsRejectedWithALogLine) {
    TooltipRead bad = readTooltips("<TooltipData>\n  <Tooltip ID=\"x\"><n>a</n><i>b</i><e>c</e></Tooltip>\n"
                                   "  <Tooltip ID=\"2\"><n>a</n></Tooltip>\n</TooltipData>",
                                   "tips");
    EXPECT_TRUE(bad.tooltips.empty());
    ASSERT_EQ(bad.problems.size(), 2u);
    EXPECT_EQ(bad.problems[0].line, 2);
    EXPECT_EQ(bad.problems[1].line, 3);

    // Through the controller: the problem is logged and the game goes on without the texts.
    LogCapture log;
    Catalogue c;
    c.problems = bad.problems;
    Engine engine;
    // The log capture above has to exist before the component is added, or the line written while
    // the controller takes over the catalogue would be missed.
    engine.createObject("Catalogue").addComponent<ItemDataController>(std::move(c));
    EXPECT_TRUE(log.contains("item catalogue: tips:2: Tooltip ID=x"));
}

// Tool tips the panel could not show are refused with their file, line and limit, however long.
TEST(InventoryCatalogueTest, ToolTipTextsBeyondTheirLimitsOrNotUtf8AreRefused) {
    // A null fragment marks the case that must be accepted; the others name the part of the
    // message to look for.
    struct Case {
        const char* what;
        std::string name, introduction;
        const char* fragment;
    } cases[] = {
        {"a giant introduction", "苹果", std::string(4'000'000, 'x'),
         "the introduction holds 4000000 characters, more than the limit of 600"},
        {"a long name", std::string(41, 'n'), "", "the name holds 41 characters, more than the limit of 40"},
        {"a name of Chinese characters at the limit", "", "", nullptr},
        {"a name that is not UTF-8", "\xE6\xB8", "", "the name is not valid UTF-8"},
    };
    cases[2].name.clear();
    // Forty of these characters take 120 bytes in UTF-8. The case passes only if the limit of 40
    // counts characters, not bytes.
    for (int i = 0; i < 40; ++i) cases[2].name += "苹";
    for (const Case& c : cases) {
        TooltipRead read = readTooltips("<TooltipData>\n  <Tooltip ID=\"1\"><n>ok</n><i>ok</i><e>ok</e></Tooltip>\n"
                                        "  <Tooltip ID=\"2\">\n    <n>" + c.name + "</n><i>" + c.introduction +
                                            "</i><e>e</e></Tooltip>\n</TooltipData>",
                                        "tips");
        if (!c.fragment) {
            EXPECT_TRUE(read.problems.empty()) << c.what;
            continue;
        }
        EXPECT_TRUE(read.tooltips.empty()) << c.what;
        ASSERT_EQ(read.problems.size(), 1u) << c.what;
        EXPECT_EQ(read.problems[0].line, 4) << c.what;
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a test of the prefix.
        EXPECT_EQ(read.problems[0].text().rfind("tips:4: Tooltip ID=2: ", 0), 0u) << read.problems[0].text();
        EXPECT_NE(read.problems[0].message.find(c.fragment), std::string::npos) << read.problems[0].message;
    }
}

TEST(InventoryCatalogueTest, SetTooltipTakesOnlyItsOwnId) {
    LogCapture log;
    ItemData r;
    r.id = 7;
    r.level = ItemLevel::Purple;
    // Id 8 does not match the record's 7, so the call logs an error and leaves the tool tip empty.
    r.SetTooltip({8, ItemLevel::None, "x", "", ""});
    EXPECT_TRUE(r.tooltip.empty());
    EXPECT_TRUE(log.contains("Id error!"));
    // The level passed in is None, but the stored tool tip takes the record's Purple, so the text
    // colour follows the item.
    r.SetTooltip({7, ItemLevel::None, "x", "", ""});
    EXPECT_EQ(r.tooltip.name, "x");
    EXPECT_EQ(r.tooltip.level, ItemLevel::Purple);
    // The kind follows from the number alone, without a catalogue: 2000 is Special, 3999 is still
    // Task, and 4000 has no kind, which gives an empty result.
    EXPECT_EQ(kindOfId(3999), ItemType::Task);
    EXPECT_EQ(kindOfId(2000), ItemType::Special);
    EXPECT_FALSE(kindOfId(4000));
}

}  // namespace

// Dropping a dragged slot on another (merge or swap), the right-click menu's entries and
// actions, the tool tip's colours and the placing rule of the panels.
#include <gtest/gtest.h>

#include "content/inventory/InventoryPanels.h"
#include "inventory/ColorManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryView.h"
#include "inventory/Item.h"
#include "inventory/RightClickMenuManager.h"
#include "inventory/ToolTipSetting.h"
#include "platform/Log.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "tests/inventory/inventory_fixture.h"

using namespace minicade;
using namespace minicade::InventorySystem;
using testsupport::InventoryWorld;

namespace {

using Counts = std::vector<int>;

// Members are initialised in the order they are declared, and both the manager and the canvas need
// the world's engine, so w must stay first.
struct InventoryScreenTest : ::testing::Test {
    InventoryWorld w;
    InventoryManager& manager = w.root.addComponent<InventoryManager>();
    GameObject& canvas = createCanvas(w.engine, "Canvas");

    // The slots go into the grid's itemList, while the menu and the tool-tip panel are reached
    // through their Instance pointers. Tests that use any of these rely on this having run.
    void SetUp() override {
        content::inventory_ui::buildSlots(canvas, {}, w.grid);
        content::inventory_ui::buildContextMenu(canvas);
        content::inventory_ui::buildToolTipPanel(canvas);
    }
    // Stacks of the potion, each its own record, shown on the items' page.
    void stacks(const Counts& counts) {
        // AddItemWithoutCheck makes a record of its own for each count. AddItem would merge them:
        // 4 and then 9 would become 10 and 3, and the starting layout would be lost.
        for (int n : counts) {
            // The catalogue's entry is copied before its count is changed, so the shared original
            // stays as it was.
            ItemData s = *w.catalogue.FindItemDataWithId(1004);
            s.num = n;
            w.grid.AddItemWithoutCheck(s);
        }
        // Drops and menus work on slots, and slots hold what was last shown, so the page has to be
        // shown after the records are added.
        w.grid.ShowItems(ItemType::Item, 1);
    }
    // The index counts slots on the page being shown, not records in the bag; the two differ as
    // soon as the bag holds several kinds. There is no bounds check.
    Item& slot(int i) { return *w.grid.itemList[static_cast<size_t>(i)]; }
    // The menu's entries are switched on and off rather than created per opening. The result
    // follows the order of the agents list, so the expected vectors depend on that order.
    std::vector<ClickMenu> shownEntries() const {
        std::vector<ClickMenu> out;
        for (const auto& a : RightClickMenuManager::Instance->agents)
            if (a->gameObject().activeInHierarchy()) out.push_back(a->type);
        return out;
    }
};

// The target takes what it has room for up to 10. With 4 dropped on 9 there is room for one,
// leaving 3 and 10; with 3 dropped on 4 all fits, and the emptied record leaves the bag.
TEST_F(InventoryScreenTest, DroppingOnAStackOfTheSameItemMerges) {
    struct Case {
        const char* what;
        Counts before;
        Counts after;
    };
    const Case cases[] = {
        {"4 on 9 fills the target and keeps the rest", {4, 9}, {3, 10}},
        {"3 on 4 goes in whole and the dragged record goes", {3, 4}, {7}},
    };
    for (const Case& c : cases) {
        // Loading an empty list clears the bag, because the cases share one fixture and would
        // otherwise pile up.
        w.grid.Load(std::vector<ItemRecord>{});
        stacks(c.before);
        slot(0).dropOn(&slot(1));
        EXPECT_EQ(w.counts(1004), c.after) << c.what;
        EXPECT_EQ(w.grid.equipBag.fieldCount, static_cast<int>(c.after.size())) << c.what;
    }
}

TEST_F(InventoryScreenTest, DroppingOnAnotherItemOrAFullStackSwaps) {
    stacks({10, 4});
    // The bread becomes the third record and therefore slot 2, but appears there only once the
    // page is shown again.
    w.grid.AddItem(1001, 5);
    w.grid.ShowItems(ItemType::Item, 1);
    // A full stack has no room to merge into, so the two records change places although their ids
    // are equal.
    slot(1).dropOn(&slot(0));  // onto a full stack of the same item
    EXPECT_EQ(w.counts(1004), (Counts{4, 10}));
    slot(2).dropOn(&slot(0));  // bread onto the potion
    // Both sides are checked without another ShowItems call: the drop itself must swap the records
    // in the bag and refresh the two slots.
    EXPECT_EQ(w.grid.allItemData[0]->id, 1001);
    EXPECT_EQ(slot(0).id, 1001);
    EXPECT_EQ(slot(2).id, 1004);
}

// These drops have no second record to work with. None of them may alter a count, remove a record
// or fail on the null target.
TEST_F(InventoryScreenTest, DroppingOnItselfNothingOrAnEmptySlotChangesNothing) {
    stacks({4});
    auto before = w.counts(1004);
    slot(0).dropOn(&slot(0));
    slot(0).dropOn(nullptr);
    slot(0).dropOn(&slot(5));  // an empty slot: its record does not exist
    EXPECT_EQ(w.counts(1004), before);
    EXPECT_EQ(w.grid.allItemData.size(), 1u);
}

TEST_F(InventoryScreenTest, TheMenuOffersWhatTheKindAllows) {
    w.grid.AddItem(1, 1);
    w.grid.ShowItems(ItemType::Equipment, 1);
    manager.openMenuFor(slot(0));
    EXPECT_EQ(shownEntries(), (std::vector<ClickMenu>{ClickMenu::Equip, ClickMenu::Delete}));
    // Adding the stack also turns to the items' page, so slot 0 is now the potion and no longer
    // the equipment.
    stacks({3});
    manager.openMenuFor(slot(0));
    // The menu is opened again without being closed, so entries left from the equipment, such as
    // Equip, must be switched off.
    EXPECT_EQ(shownEntries(), (std::vector<ClickMenu>{ClickMenu::Use, ClickMenu::Delete, ClickMenu::Sell}));
    EXPECT_TRUE(RightClickMenuManager::Instance->shown());
}

TEST_F(InventoryScreenTest, MenuEntriesRunTheirActionsOnce) {
    LogCapture log;
    w.grid.AddItem(1, 1);
    w.grid.ShowItems(ItemType::Equipment, 1);
    manager.openMenuFor(slot(0));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Equip)->Submit();
    EXPECT_TRUE(log.contains("装备了装备1"));
    EXPECT_FALSE(RightClickMenuManager::Instance->shown());
    // The actions are dropped after they run. If they stayed, the next opening would add to them
    // and one click would act twice.
    EXPECT_EQ(RightClickMenuManager::Instance->GetAgent(ClickMenu::Equip)->GetActionsCount(), 0);

    stacks({3});
    manager.openMenuFor(slot(0));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Sell)->Submit();
    EXPECT_TRUE(log.contains("出售了红色药水道具"));
    // Selling takes the whole stack of 3, not a single unit.
    EXPECT_TRUE(w.counts(1004).empty());
    EXPECT_EQ(w.grid.allItemData.size(), 1u);  // the equipment stays
}

TEST_F(InventoryScreenTest, UsingTheHealingPotionUsesOneUnitOtherItemsGoToTheGame) {
    LogCapture log;
    stacks({3});
    w.grid.AddItem(1001, 2);
    w.grid.ShowItems(ItemType::Item, 1);
    manager.openMenuFor(slot(0));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Use)->Submit();
    // Neither callback is set yet, and the potion is still spent, going from 3 to 2; the log notes
    // that there was nobody to heal.
    EXPECT_EQ(w.counts(1004), (Counts{2}));
    manager.openMenuFor(slot(1));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Use)->Submit();
    EXPECT_EQ(manager.lastMessage, "面包在这里用不上");
    // Bread has no effect of its own, so with no game to take it the count stays at 2 and the
    // player just gets a message.
    EXPECT_EQ(w.counts(1001), (Counts{2}));
    // A game that has a use for it says so; it spends the item itself.
    std::vector<int> used;
    // Returning true claims the item as used. The manager then changes its message but leaves the
    // count alone.
    manager.useInGame = [&](const ItemData& item) {
        used.push_back(item.id);
        return true;
    };
    manager.openMenuFor(slot(1));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Use)->Submit();
    EXPECT_EQ(used, (std::vector<int>{1001}));
    EXPECT_EQ(manager.lastMessage, "使用了面包");
    EXPECT_TRUE(log.contains("（这里没有要治疗的角色）"));

    // A game that carries the bag heals through its own view; one that has nobody to heal now
    // still uses the potion up and says so.
    std::vector<int> healed;
    bool someone = true;
    // The callback receives the amount and returns whether anyone was healed. It captures someone
    // by reference, so flipping the flag later changes its answer without setting it again.
    manager.heal = [&](int amount) {
        if (someone) healed.push_back(amount);
        return someone;
    };
    manager.openMenuFor(slot(0));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Use)->Submit();
    EXPECT_EQ(healed, (std::vector<int>{5}));
    EXPECT_TRUE(log.contains("，恢复5点生命"));
    EXPECT_EQ(w.counts(1004), (Counts{1}));
    someone = false;
    manager.openMenuFor(slot(0));
    RightClickMenuManager::Instance->GetAgent(ClickMenu::Use)->Submit();
    // The second use finds nobody, so no amount is recorded, yet the last potion is gone. The
    // stack went 3, 2, 1 and then out of the bag.
    EXPECT_EQ(healed.size(), 1u);
    EXPECT_TRUE(w.counts(1004).empty());
}

// Equipment does not stack, so 36 ids make 36 records: 35 on the first page and one on the second,
// out of a capacity of 70.
TEST_F(InventoryScreenTest, TheStatusLineShowsRecordsCapacityAndPages) {
    auto& view = canvas.addComponent<InventoryView>();
    view.countText = &createText(canvas, "Count", "", 20, {}, {100, 30});
    view.pageText = &createText(canvas, "Page", "", 20, {}, {100, 30});
    view.pageSumText = &createText(canvas, "Pages", "", 20, {}, {100, 30});
    for (int id = 1; id <= 36; ++id) w.grid.AddItem(id, 1);
    w.engine.step();  // the grid starts on the first page of equipment
    // The page is turned after the first step, in which the grid starts and shows page one, and
    // the labels are read after a second step so that the view can pick up the change.
    w.grid.NextPage();
    w.engine.step();
    EXPECT_EQ(view.countText->text(), "36/70");
    EXPECT_EQ(view.pageText->text(), "2");
    EXPECT_EQ(view.pageSumText->text(), "2");
}

// The tags hold red, green, blue and opacity as two hex digits each. None is not left bare but
// gets opaque black.
TEST(InventoryColourTest, ToolTipsAreWrappedInTheQualitysTag) {
    const std::pair<ItemLevel, const char*> tags[] = {
        {ItemLevel::White, "<color=#ffffffff>"}, {ItemLevel::Green, "<color=#008000ff>"},
        {ItemLevel::Blue, "<color=#0000ffff>"},  {ItemLevel::Purple, "<color=#800080ff>"},
        {ItemLevel::Orange, "<color=#ffa500ff>"}, {ItemLevel::Pink, "<color=#ff5656ff>"},
        {ItemLevel::None, "<color=#000000ff>"},
    };
    for (auto [level, tag] : tags) EXPECT_EQ(ColorManager::colorTag(level), tag);
    EXPECT_EQ(ColorManager::colored(ItemLevel::Blue, "寒冰长剑"), "<color=#0000ffff>寒冰长剑</color>");
    // Slots: equipment by quality, other kinds the normal (clear) colour.
    EXPECT_EQ(ColorManager::slotColor(ItemType::Equipment, ItemLevel::Green), Color::green());
    // The quality is Green here too, so the clear colour shows that the kind is looked at before
    // the quality.
    EXPECT_EQ(ColorManager::slotColor(ItemType::Item, ItemLevel::Green), Color::clear());
}

TEST_F(InventoryScreenTest, TheToolTipPanelShowsTheColouredTexts) {
    ToolTipSetting& tip = *ToolTipSetting::Instance;
    // The tool tip's fields are id, quality, name, introduction and effect. The introduction ends
    // up in the description label, even though the effect stands above it on the panel.
    tip.SetToolTip({5, ItemLevel::Orange, "龙鳞盾", "以龙鳞锻造", "格挡 +18"});
    EXPECT_EQ(tip.title->text(), "<color=#ffa500ff>龙鳞盾</color>");
    EXPECT_EQ(tip.effect->text(), "<color=#ffa500ff>格挡 +18</color>");
    EXPECT_EQ(tip.description->text(), "<color=#ffa500ff>以龙鳞锻造</color>");
    // Without rich text the label would print the colour tags as ordinary characters.
    EXPECT_TRUE(tip.title->richText());
}

// The result is half the size away from the point on each axis: for 40 by 20, LeftTop gives 100 -
// 20 and 100 + 10. The value 9 is not an edge and falls back to the RightBottom result.
TEST(InventoryPlacingTest, TheRoughEdgePutsThatCornerAtThePoint) {
    const Vec2 at{100, 100}, size{40, 20};
    const std::pair<RoughEdge, Vec2> cases[] = {
        {RoughEdge::LeftTop, {80, 110}},    {RoughEdge::RightTop, {120, 110}},
        {RoughEdge::LeftBottom, {80, 90}},  {RoughEdge::RightBottom, {120, 90}},
        {static_cast<RoughEdge>(9), {120, 90}},
    };
    for (auto [edge, expected] : cases) EXPECT_EQ(InventoryManager::GetPositionByRoughEdge(at, size, edge), expected);
}

// The world's grid exists first and keeps Instance. The later one is gone from its object after a
// step, so the reference to it must not be used from then on.
TEST(InventorySingletonTest, TheFirstInstanceIsKept) {
    InventoryWorld w;
    GameObject& other = w.engine.createObject("Second");
    auto& second = other.addComponent<ItemGrid>();
    w.engine.step();
    EXPECT_EQ(ItemGrid::Instance, &w.grid);
    EXPECT_EQ(other.component<ItemGrid>(), nullptr);
    (void)second;
}

TEST(InventoryLabelTest, MenuLabels) {
    EXPECT_EQ(clickMenuLabel(ClickMenu::Use), "使用");
    EXPECT_EQ(clickMenuLabel(ClickMenu::Equip), "装备");
    EXPECT_EQ(clickMenuLabel(ClickMenu::Delete), "删除");
    EXPECT_EQ(clickMenuLabel(ClickMenu::Sell), "出售");
    // A value outside the enum still gets a label instead of an empty text.
    EXPECT_EQ(clickMenuLabel(static_cast<ClickMenu>(7)), "无法解析");
}

}  // namespace

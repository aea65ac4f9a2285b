// The inventory screen in the window's own drawing, driven by scripted mouse input: the items'
// tab, a stack of 4 potions dragged onto one of 9, the context menu of a slot and the tool tip
// of another. The bag holds 10 and 3, and the picture shows the drag image at the pointer, the
// menu's entries and the tool tip's title in the quality's colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "PictureChecks.h"
#include "content/hub/BuildList.h"
#include "inventory/DragItem.h"
#include "inventory/Item.h"
#include "inventory/ItemGrid.h"
#include "inventory/RightClickMenuManager.h"
#include "inventory/ToolTipSetting.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/sdl/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/TempDataFolder.h"

using namespace minicade;
using namespace minicade::testsupport;
using namespace minicade::InventorySystem;

namespace {

constexpr Vec2i kPictureSize{1280, 720};

bool near(Color c, int r, int g, int b) {
    return std::abs(c.r * 255 - r) < 40 && std::abs(c.g * 255 - g) < 40 && std::abs(c.b * 255 - b) < 40;
}

struct InventoryWindow : ::testing::Test {
    std::filesystem::path pictures = pictureFolder();  // read before the data folder moves
    testsupport::TempDataFolder data;
    Engine engine;

    void SetUp() override {
        content::addBuildList(engine);
        ASSERT_TRUE(engine.loadScene("Inventory"));
        frames(2);
    }
    std::shared_ptr<Texture> frames(int n) { return window::renderOffscreen(engine, n, kPictureSize); }
    Input& input() { return engine.system<Input>(); }
    void move(Vec2 at) {
        input().feed(InputEvent::mouseMove(at));
        frames(1);
    }
    void press(int button, Vec2 at) {
        move(at);
        input().feed(InputEvent::mouseDown(button, at));
        frames(1);
    }
    void release(int button, Vec2 at) {
        input().feed(InputEvent::mouseMove(at));
        input().feed(InputEvent::mouseUp(button, at));
        frames(1);
    }
    Vec2 centreOf(const GameObject& o) { return o.component<RectTransform>()->screenRect().center(); }
    Vec2 slot(int i) { return centreOf(ItemGrid::Instance->itemList[static_cast<size_t>(i)]->gameObject()); }
    std::vector<int> potions() const {
        std::vector<int> out;
        for (const auto& r : ItemGrid::Instance->allItemData)
            if (r->id == 1004) out.push_back(r->num);
        return out;
    }
};

TEST_F(InventoryWindow, DragMergeMenuAndToolTipWithTheMouse) {
    ItemGrid& grid = *ItemGrid::Instance;
    GameObject* tab = engine.find("Tab 道具");
    ASSERT_TRUE(tab);
    press(0, centreOf(*tab));
    release(0, centreOf(*tab));
    ASSERT_EQ(grid.currentType, ItemType::Item);
    ASSERT_EQ(potions(), (std::vector<int>{9, 4}));
    ASSERT_EQ(grid.itemList[1]->sum, 4);

    // Drag the 4 onto the 9, stopping half way to look at the drag image.
    const Vec2 from = slot(1), to = slot(0), halfway = (from + to) * 0.5f + Vec2{0, 40};
    press(0, from);
    move(from + Vec2{12, 12});
    move(halfway);
    auto dragging = frames(1);
    ASSERT_TRUE(dragging);
    EXPECT_TRUE(DragItem::Instance->shown());
    window::savePng(*dragging, pictures / "inventory_drag.png");
    const Rect aroundPointer{halfway.x - 26, halfway.y - 26, 52, 52};
    EXPECT_GT(matchingPixels(*dragging, aroundPointer, [](Color c) { return near(c, 216, 32, 46); }), 40);
    move(to);
    release(0, to);
    EXPECT_EQ(potions(), (std::vector<int>{10, 3}));
    EXPECT_FALSE(DragItem::Instance->shown());

    // The menu of the full stack: its corner at the pointer, three entries below and right.
    press(1, slot(0));
    release(1, slot(0));
    ASSERT_TRUE(RightClickMenuManager::Instance->shown());
    auto withMenu = frames(1);
    ASSERT_TRUE(withMenu);
    window::savePng(*withMenu, pictures / "inventory_menu.png");
    const Rect menu = RightClickMenuManager::Instance->panel->component<RectTransform>()->screenRect();
    EXPECT_GT(menu.x, slot(0).x - 1);
    EXPECT_LT(menu.yMax(), slot(0).y + 1);
    EXPECT_GT(matchingPixels(*withMenu, menu, [](Color c) { return near(c, 224, 164, 58); }), 2000);
    // No tool tip over an open menu; a left click elsewhere closes the menu.
    move(slot(4));
    EXPECT_FALSE(ToolTipSetting::Instance->shown());
    press(0, {40, 40});
    release(0, {40, 40});
    EXPECT_FALSE(RightClickMenuManager::Instance->shown());

    // The tool tip of the scroll (a purple item) in slot 4.
    move(slot(4));
    auto picture = frames(2);
    ASSERT_TRUE(picture);
    ASSERT_TRUE(window::savePng(*picture, pictures / "inventory.png"));
    ASSERT_TRUE(ToolTipSetting::Instance->shown());
    EXPECT_EQ(ToolTipSetting::Instance->data().name, "回城卷轴");
    const Rect title = ToolTipSetting::Instance->title->screenRect();
    EXPECT_GT(matchingPixels(*picture, title, [](Color c) { return near(c, 128, 0, 128); }), 30);
    // The tags are not drawn as text: nothing stands right of the four characters of the name.
    const Rect rightOfName{title.x + 150, title.y, title.width - 150, title.height};
    EXPECT_EQ(matchingPixels(*picture, rightOfName, [](Color c) { return !near(c, 240, 232, 214); }), 0);

    // The bag file holds the merge.
    grid.Load(std::vector<ItemRecord>{});
    grid.LoadSaved();
    EXPECT_EQ(potions(), (std::vector<int>{10, 3}));
}

}  // namespace

/*
 * Builds the inventory screen: item data, quality colours and the inventory manager on one root
 * object, the bag grid with its panel and sample buttons on a canvas, and the bag's overlay on
 * another. A starter component, attached last, then puts items in the grid, from the saved bag
 * when there is one. The two steps share the grid's saveAfterChanges flag: the build turns it on,
 * and the starter turns it off while it adds the first things and on again before it saves.
 */
#include "content/inventory/InventoryScene.h"

#include <filesystem>
#include <string>

#include "content/inventory/BagPanel.h"
#include "content/inventory/InventoryArt.h"
#include "content/inventory/InventoryPanels.h"
#include "inventory/BagFile.h"
#include "inventory/ColorManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/InventoryView.h"
#include "inventory/ItemDataController.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade::content {

using namespace InventorySystem;
using inventory_ui::kPanelText;

namespace {

// Used for both the grid's own object and the panel around it, so the two stay aligned.
constexpr Vec2 kGridCentre{-170, -4};

// Opens the saved bag, or on a first visit a bag with a few things to try: two part stacks of
// the healing apples to merge, equipment of several qualities, some materials.
class InventoryStarter : public Component {
protected:
    void onStart() override {
        ItemGrid* grid = ItemGrid::Instance;
        if (!grid) return;
        std::error_code ec;
        // The error_code overload doesn't throw: a path that can't be queried counts as no saved
        // bag and takes the first-visit branch.
        if (std::filesystem::exists(bagFilePath(), ec)) {
            grid->LoadSaved();
            return;
        }
        // Filled first and saved once.
        grid->saveAfterChanges = false;
        for (int id : {1, 5, 7, 10, 4, 8}) grid->AddItem(id, 1);
        if (ItemDataController::instance)
            if (const ItemData* apple = ItemDataController::instance->FindItemDataWithId(InventoryManager::kHealingItemId)) {
                // The two stacks hold 9 and 4 apples and are added one by one without the check,
                // because the player is meant to find them apart and merge them.
                for (int count : {9, 4}) {
                    ItemData stack = *apple;
                    stack.num = count;
                    grid->AddItemWithoutCheck(stack);
                }
            }
        grid->AddItem(1001, 12);
        grid->AddItem(1006, 7);
        grid->AddItem(1009, 2);
        grid->ShowItems(ItemType::Equipment, 1);
        grid->saveAfterChanges = true;
        grid->Save();
    }
};

// Buttons down the right side that put sample things into the bag, and the way back.
void buildSampleButtons(GameObject& canvas, Engine& engine) {
    const float x = 420;
    createText(canvas, "SampleTitle", "试一试", 26, {x, 230}, {220, 40}, kPanelText);
    // The grid is looked up at click time, so a click without a grid does nothing. The lambda
    // keeps a reference to the engine, which must outlive the button.
    createButton(canvas, "AddEquipment", "随机装备", {x, 170}, {220, 50}, [&engine] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(engine.random().range(1, 13), 1);
    });
    createButton(canvas, "AddApples", "苹果 ×5", {x, 105}, {220, 50}, [] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(InventoryManager::kHealingItemId, 5);
    });
    createButton(canvas, "AddMaterials", "随机道具 ×6", {x, 40}, {220, 50}, [&engine] {
        if (ItemGrid::Instance) ItemGrid::Instance->AddItem(1000 + engine.random().range(1, 13), 6);
    });
    createText(canvas, "Hint", "左键拖动：合并或交换\n右键：使用、装备、删除、出售", 18, {x, -60}, {260, 80}, kPanelText);
    createButton(canvas, "Back", "返回", {x, -222}, {220, 50}, [&engine] { engine.loadScene(0); });
}

}  // namespace

void buildInventoryScene(Engine& engine) {
    registerInventoryArt(engine);
    GameObject& root = engine.createObject("InventorySystem");
    root.addComponent<ItemDataController>();
    root.addComponent<ColorManager>().colorList = bagQualityColours();
    root.addComponent<InventoryManager>();

    GameObject& canvas = createCanvas(engine, "InventoryCanvas", 0);
    createImage(canvas, "Backdrop", "", {}, {1280, 720}, Color::rgba8(20, 22, 34)).raycastTarget(false);
    // The grid keeps the object of its own: the panel's pieces are built around it.
    auto& grid = createRect(canvas, "Bag", kGridCentre, {}).gameObject().addComponent<ItemGrid>();
    // With 35 slots on a page, a capacity of 70 gives two pages.
    grid.equipBag.count = kInventoryCapacity;
    grid.saveAfterChanges = true;
    buildBagPanel(canvas, grid, kGridCentre, ItemType::Equipment);
    buildSampleButtons(canvas, engine);

    buildBagOverlay(createCanvas(engine, "InventoryOverlay", 10));
    // Attached once the grid, the item data and the panels are in place, since its onStart works
    // on them.
    root.addComponent<InventoryStarter>();
}

}  // namespace minicade::content

#include "content/arena/ArenaBag.h"

#include "content/arena/ArenaBagToggle.h"
#include "content/hud/HudKit.h"
#include "content/inventory/BagPanel.h"
#include "content/inventory/InventoryArt.h"
#include "content/inventory/InventoryScene.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/UIManagerView.h"
#include "core/Weapon.h"
#include "inventory/ColorManager.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemDataController.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Widgets.h"
#include "ui/CharacterMenu.h"
#include "ui/UIManager.h"

namespace minicade::content {

using namespace InventorySystem;

namespace {

// Over the HUD (10) and its menus, under nothing else of the run.
constexpr int kBagSortOrder = 30;
constexpr Vec2 kBagCentre{0, -4};
// Long enough to read a sentence.
constexpr float kMessageSeconds = 4;

// One unit of the healing item for the run's player, while it lives.
bool healPlayer(Engine& engine, int amount) {
    Player* player = RunContext::playerOf(engine);
    if (!player || !player->isAlive) return false;
    player->Heal(amount);
    if (GameManager* game = RunContext::gameOf(engine); game && game->UIManager) game->UIManager->UIUpdate();
    return true;
}

void floatOverPlayer(Engine& engine, const std::string& text) {
    GameManager* game = RunContext::gameOf(engine);
    Player* player = RunContext::playerOf(engine);
    if (!game || !player) return;
    game->ShowText(text, 26, Color::rgba8(255, 210, 122), player->transform().position() + Vec3{0, 1.2f, 0},
                   {0, 0.3f, 0}, kMessageSeconds);
}

// An item the weapon in hand is repaired with repairs it; the weapon spends it from the bag.
bool useOnWeapon(Engine& engine, const ItemData& item) {
    Player* player = RunContext::playerOf(engine);
    Weapon* weapon = player ? player->currentWeapon() : nullptr;
    ItemGrid* grid = ItemGrid::Instance;
    if (!weapon || !grid || weapon->repairItemId != item.id) return false;
    const size_t before = grid->allItemData.size();
    const int count = grid->firstStackCount(item.id);
    weapon->repair();
    return grid->allItemData.size() != before || grid->firstStackCount(item.id) != count;
}

// The components' creation steps run once the scene is built: the grid is handed on, not found.
ItemGrid& addServices(GameObject& bag, Engine& engine) {
    bag.addComponent<ItemDataController>();
    bag.addComponent<ColorManager>().colorList = bagQualityColours();
    auto& manager = bag.addComponent<InventoryManager>();
    manager.heal = [&engine](int amount) { return healPlayer(engine, amount); };
    manager.useInGame = [&engine](const ItemData& item) { return useOnWeapon(engine, item); };
    // The bag's panel is mostly closed during a run: what the bag says floats over the player.
    manager.messageShown.addListener([&engine](const std::string& text) { floatOverPlayer(engine, text); });
    auto& grid = bag.addComponent<ItemGrid>();
    grid.equipBag.count = kInventoryCapacity;
    grid.loadSavedOnStart = true;
    grid.saveAfterChanges = true;
    return grid;
}

GameObject& buildPanel(GameObject& canvas, ItemGrid& grid, ArenaBagToggle& toggle) {
    GameObject& panel = createRect(canvas, "BagPanel", {}, {1280, 720}).gameObject();
    // Dark enough that the pause page it may lie over does not show through.
    createImage(panel, "Backdrop", "", {}, {1280, 720}, Color{0.05f, 0.05f, 0.09f, 0.94f});
    buildBagPanel(panel, grid, kBagCentre, ItemType::Item);
    createText(panel, "Hint", "F：吃苹果  右键：使用、删除", 20, {kBagCentre.x + 420, kBagCentre.y + 150}, {240, 70},
               Color::rgba8(236, 226, 200));
    Ref<ArenaBagToggle> t(toggle);
    createButton(panel, "CloseBag", "关闭 (B)", {kBagCentre.x + 420, kBagCentre.y - 218}, {200, 50}, [t] {
        if (t) t->close();
    });
    buildBagOverlay(createRect(panel, "BagOverlay", {}, {1280, 720}).gameObject());
    return panel;
}

// On the pause page, beside its title; the bag opens over the page and closes back onto it.
void addPauseButton(UIManager& ui, ArenaBagToggle& toggle) {
    CharacterMenu* page = ui.characterMenu.get();
    if (!page) return;
    Ref<ArenaBagToggle> t(toggle);
    hud::createHudButton(page->gameObject(), "OpenBag", "背包 (B)", {420, 345}, {220, 64}, [t] {
        if (t) t->open();
    });
}

}  // namespace

ArenaBagToggle& buildArenaBag(UIManager& ui) {
    Engine& engine = ui.engine();
    registerInventoryArt(engine);
    GameObject& canvas = engine.createObject("BagCanvas", &ui.gameObject());
    canvas.addComponent<Canvas>().sortOrder(kBagSortOrder);
    canvas.addComponent<CanvasScaler>();
    ItemGrid& grid = addServices(canvas, engine);
    auto& toggle = canvas.addComponent<ArenaBagToggle>();
    GameObject& panel = buildPanel(canvas, grid, toggle);
    panel.setActive(false);
    toggle.panel = panel;
    addPauseButton(ui, toggle);
    return toggle;
}

}  // namespace minicade::content

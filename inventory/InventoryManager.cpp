/*
 * Coordinates what the player does with a slot: it tracks the selected and held slots, fills the
 * context menu and carries out the chosen action. The menu's callbacks run later, through useItem
 * or the grid, and their outcome reaches the player through say, which also passes on
 * messageShown.
 */
#include "inventory/InventoryManager.h"

#include <filesystem>

#include "inventory/ClaimFirstInstance.h"
#include "inventory/Item.h"
#include "inventory/ItemDataController.h"
#include "inventory/ItemGrid.h"
#include "inventory/RightClickMenuManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace minicade::InventorySystem {

InventoryManager* InventoryManager::Instance = nullptr;

void InventoryManager::onCreate() { claimFirstInstance(Instance, this, "InventoryManager"); }
void InventoryManager::onDestroy() { releaseInstance(Instance, this); }

void InventoryManager::onStart() {
    if (!ItemDataController::instance) return;
    std::string files;
    for (const FileProblem& p : ItemDataController::instance->catalogue().problems) {
        const std::string name = std::filesystem::path(p.file).filename().string();
        // A file with several problems is named once in the message.
        if (files.find(name) == std::string::npos) files += (files.empty() ? "" : "、") + name;
    }
    if (!files.empty()) say("物品目录 " + files + " 有错误，未能读取，详见日志");
}

// With pos (100, 100) and size (40, 20), LeftTop gives the centre (80, 110), so the rectangle
// covers x 60 to 100 and y 100 to 120.
Vec2 InventoryManager::GetPositionByRoughEdge(Vec2 pos, Vec2 size, RoughEdge edge) {
    const float w = size.x / 2, h = size.y / 2;
    switch (edge) {
        case RoughEdge::LeftTop: return {pos.x - w, pos.y + h};
        case RoughEdge::RightTop: return {pos.x + w, pos.y + h};
        case RoughEdge::LeftBottom: return {pos.x - w, pos.y - h};
        default: return {pos.x + w, pos.y - h};
    }
}

void InventoryManager::select(Item* slot) {
    selected = slot;
    held_ = slot;
}

void InventoryManager::release(Item* slot) {
    // A release from a slot other than the held one changes nothing.
    if (held_.get() == slot) held_ = {};
}

void InventoryManager::say(const std::string& text) {
    Log::info("{0}", text);
    const double now = time().unscaledTime();
    // A suppressed repeat leaves lastSaidAt_ alone, so a line said at every step shows again once
    // 2 seconds have passed since it was last shown.
    if (text == lastMessage && now - lastSaidAt_ < kRepeatSeconds) return;
    lastSaidAt_ = now;
    lastMessage = text;
    messageShown.invoke(text);
}

void InventoryManager::openMenuFor(Item& slot) {
    RightClickMenuManager* menu = RightClickMenuManager::Instance;
    ItemGrid* grid = ItemGrid::Instance;
    ItemRecord record = grid ? grid->recordByDataId(slot.DataID()) : nullptr;
    if (!menu || !record) return;
    const std::string name = slot.name;
    // The actions of the slot opened before must go first, or they would run along with the new
    // ones.
    menu->RemoveAllListenters();
    if (record->itemType == ItemType::Equipment)
        menu->AddListenter(ClickMenu::Equip, [this, name] { say("装备了" + name); });
    if (record->itemType == ItemType::Item) menu->AddListenter(ClickMenu::Use, [this, record] { useItem(record); });
    // The callbacks hold the record and not the slot, so they act on the same stack even if the
    // slot shows something else by the time of the click.
    auto remove = [record] {
        if (ItemGrid::Instance) ItemGrid::Instance->RemoveItem(record);
    };
    menu->AddListenter(ClickMenu::Delete, remove);
    menu->AddListenter(ClickMenu::Sell, [this, name, remove] {
        say("出售了" + name + "道具");
        remove();
    });
    if (record->itemType == ItemType::Equipment) menu->RemoveListenter(ClickMenu::Sell);
    Canvas* canvas = Canvas::rootOf(menu->gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    menu->Show(engine().system<Input>().mousePosition() * (1.f / scale));
}

void InventoryManager::useItem(const ItemRecord& record) {
    ItemGrid* grid = ItemGrid::Instance;
    if (!grid || !record) return;
    // Copied up front because the message is built after RemoveItem has changed the bag.
    const std::string name = record->tooltip.name;
    if (record->id != kHealingItemId) {
        say(useInGame && useInGame(*record) ? "使用了" + name : name + "在这里用不上");
        return;
    }
    const bool healed = heal && heal(kHealingAmount);
    // The unit is spent whether or not anybody was healed; healed merely picks the message.
    grid->RemoveItem(record->dataID, 1);
    say(healed ? "使用了" + name + "，恢复" + toText(kHealingAmount) + "点生命"
               : "使用了" + name + "（这里没有要治疗的角色）");
}

}  // namespace minicade::InventorySystem

/*
 * Mirrors one bag record in a slot and turns pointer input into bag changes. SetItem and Clear
 * copy data into the slot; a release goes the other way, through dropOn and merge to ItemGrid,
 * which is asked to change the records while the slot's own fields are left alone. A slot is empty
 * when it has both the empty picture's name and a negative gridIndex, and the pointer handling
 * tests this before acting.
 */
#include "inventory/Item.h"

#include <algorithm>

#include "inventory/ColorManager.h"
#include "inventory/DragItem.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemGrid.h"
#include "inventory/RightClickMenuManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace minicade::InventorySystem {

std::string itemSpriteName(const std::string& picName) { return "ItemSprites/" + picName; }

void ItemBackground::show(ItemType type, ItemLevel level) {
    if (Image* i = image.get()) i->color(ColorManager::slotColor(type, level));
}

// Place within a page: index 40 at 35 a page gives 5, and an empty slot gives -1. The fallback of
// 35 also keeps the modulo from dividing by zero.
int Item::FixedGridIndex() const {
    ItemGrid* grid = ItemGrid::Instance;
    int per = grid && grid->maxShowSum > 0 ? grid->maxShowSum : 35;
    return gridIndex < 0 ? -1 : gridIndex % per;
}

void Item::SetItem(const ItemRecord& r, int index) {
    id = r->id;
    name = r->tooltip.name;
    itemType = r->itemType;
    equipmentType = r->equipmentType;
    quality = r->level;
    repeatable = r->repeatable;
    maxSum = r->stackLimit();
    dataID = r->dataID;
    gridIndex = index;
    // std::clamp needs maxSum to be at least 1 here.
    sum = std::clamp(r->num, 1, maxSum);
    spriteName = itemSpriteName(r->picName);
    SpriteLibrary& library = engine().system<SpriteLibrary>();
    sprite = library.find(spriteName);
    if (!sprite) sprite = library.get(spriteName);  // the stand-in, logged once
    tooltip = r->tooltip;
    if (TextLabel* t = sumText.get()) t->text(toText(r->num));
    if (ItemBackground* b = background.get()) b->show(itemType, quality);
    // Comes last, because it reads the fields set above.
    showContent(true);
}

void Item::Clear() {
    id = 0;
    name.clear();
    itemType = ItemType::Item;
    equipmentType = EquipmentType::None;
    quality = ItemLevel::None;
    repeatable = false;
    maxSum = 1;
    sum = 0;
    spriteName = kEmptySprite;
    sprite = nullptr;
    tooltip.Clear();
    gridIndex = -1;
    dataID = -1;
    if (TextLabel* t = sumText.get()) t->text("");
    if (ItemBackground* b = background.get()) b->show(ItemType::Item, ItemLevel::None);
    // Even with true this hides picture and count, since isEmpty() holds by now.
    showContent(true);
}

ItemData Item::ToItemData() const {
    ItemData d;
    d.dataID = dataID;
    d.id = id;
    d.repeatable = repeatable;
    d.num = sum;
    d.maxSum = maxSum;
    d.itemType = itemType;
    d.level = quality;
    d.equipmentType = equipmentType;
    // Strips the folder that itemSpriteName put in front: "ItemSprites/sword" gives "sword".
    d.picName = sprite ? spriteName.substr(std::string_view("ItemSprites/").size()) : "alpha0";
    d.tooltip = tooltip;
    return d;
}

void Item::showContent(bool on) {
    if (Image* i = image.get()) {
        i->sprite(sprite);
        i->enabled(on && !isEmpty() && sprite);
    }
    if (TextLabel* t = sumText.get()) t->enabled(on && !isEmpty() && repeatable);
}

// ---------------------------------------------------------------- pointer

void Item::onPointerDown(const PointerEvent&) {
    // An empty slot never sets pressed_, so its release returns at once.
    if (isEmpty()) return;
    pressed_ = true;
    if (RightClickMenuManager* menu = RightClickMenuManager::Instance) menu->Hide();
    if (InventoryManager* m = InventoryManager::Instance) m->select(this);
}

void Item::onPointerUp(const PointerEvent& e) {
    if (!pressed_) return;
    pressed_ = false;
    DragItem* drag = DragItem::Instance;
    // Looked up again at the release point, as the target from the last frame may be out of date.
    Item* target = drag ? drag->updateTarget(e.position) : nullptr;
    if (InventoryManager* m = InventoryManager::Instance) m->release(this);
    dropOn(target);
    if (drag) drag->clearTargets();
}

void Item::dropOn(Item* target) {
    ItemGrid* grid = ItemGrid::Instance;
    // Over itself, over no slot, or over an empty slot (whose record does not exist): nothing.
    if (!grid || !target || target == this || target->isEmpty() || isEmpty()) return;
    // With a limit of 10, dropping on a stack of 7 of the same id merges; on a full stack, or on
    // another id, the two records are swapped.
    if (target->id == id && target->sum < target->maxSum) merge(*target);
    else grid->SwapItemDataByDataID(dataID, target->dataID);
}

void Item::merge(Item& target) {
    ItemGrid* grid = ItemGrid::Instance;
    // Copied first, because a grid change may refill the slots and alter their fields.
    const int targetId = target.dataID, ownId = dataID;
    // With a limit of 10, dragging 6 onto 7 leaves 10 there and 3 here; 3 onto 7 fits exactly, so
    // the dragged record is removed below.
    if (sum + target.sum > target.maxSum) {
        const int rest = sum + target.sum - target.maxSum;
        grid->ChangeItemSumByDataID(targetId, target.maxSum);
        grid->ChangeItemSumByDataID(ownId, rest);
        return;
    }
    ItemRecord dragged = grid->recordByDataId(ownId);
    grid->ChangeItemSumByDataID(targetId, sum + target.sum);
    grid->RemoveItem(dragged);  // logs "Delete failed" when the record is gone
}

void Item::onFrame() {
    // Each slot polls the same mouse button, so the hover flag decides which one answers.
    if (!hovered_ || isEmpty()) return;
    if (engine().system<Input>().mouseButtonDown(kRightButton))
        if (InventoryManager* m = InventoryManager::Instance) m->openMenuFor(*this);
}

}  // namespace minicade::InventorySystem

#pragma once
// One slot of the bag's page: it mirrors the record it shows (ItemBase's fields), shows its
// picture and count, and takes the pointer: a press on a filled slot starts a drag (MouseDrag),
// the release drops it on the slot under the pointer (merge or swap), a right click opens the
// context menu. Its background (ItemBackground) takes the quality's colour.
#include <string>

#include "inventory/ItemData.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerHandler.h"

namespace minicade {
class Image;
class TextLabel;
}  // namespace minicade

namespace minicade::InventorySystem {

class ToolTip;

class ItemBase : public Component {
public:
    int id = 0;
    std::string name;
    ItemType itemType = ItemType::Item;
    EquipmentType equipmentType = EquipmentType::None;
    ItemLevel quality = ItemLevel::None;
    bool repeatable = false;
    int maxSum = 1;
};

// The slot's background picture, coloured by the quality of what the slot shows.
class ItemBackground : public Component {
public:
    Ref<Image> image;
    void show(ItemType type, ItemLevel level);
};

class Item : public ItemBase, public PointerHandler {
public:
    static constexpr const char* kEmptySprite = "ItemSprites/alpha0";
    static constexpr int kRightButton = 1;

    int sum = 0;
    std::string spriteName = kEmptySprite;
    SpritePtr sprite;
    Ref<TextLabel> sumText;
    Ref<Image> image;
    Ref<ItemBackground> background;
    TooltipData tooltip;
    int gridIndex = -1;  // place of its record in the kind's list
    int dataID = -1;

    bool isEmpty() const { return spriteName == kEmptySprite && gridIndex < 0; }
    int DataID() const { return isEmpty() ? -1 : dataID; }
    int FixedGridIndex() const;
    bool hovered() const { return hovered_; }

    // Shows the record (its place in the kind's list is gridIndex).
    void SetItem(const ItemRecord& record, int gridIndex);
    void Clear();
    // A record rebuilt from what the slot shows.
    ItemData ToItemData() const;
    // Shows or hides the picture and the count (while the drag image carries them).
    void showContent(bool on);
    // The release of a drag that began here, over `target` (null when over no slot).
    void dropOn(Item* target);

    unsigned pointerEvents() const override { return Enter | Exit | Down | Up; }
    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

protected:
    void onFrame() override;

private:
    void merge(Item& target);
    bool hovered_ = false;
    bool pressed_ = false;
};

// Name of a slot's picture for a record's picture name.
std::string itemSpriteName(const std::string& picName);

}  // namespace minicade::InventorySystem

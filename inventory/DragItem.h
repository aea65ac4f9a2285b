#pragma once
// The picture that follows the pointer while a slot is dragged: it carries the slot's picture
// and count, and the slot under it is its `prevTarget`, the slot a release drops onto.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace minicade {
class Image;
class TextLabel;
}  // namespace minicade

namespace minicade::InventorySystem {

class Item;

class DragItem : public Component {
public:
    static DragItem* Instance;

    Ref<Image> image;
    Ref<TextLabel> sumText;
    Ref<Item> prevTarget;

    // Shows the picture (and the count when `count` is not empty) at a screen point.
    void Show(SpritePtr sprite, const std::string& count, Vec2 screen);
    void Hide();
    bool shown() const;
    // Moves the picture to a screen point.
    void follow(Vec2 screen);
    // The slot under a screen point becomes the target (none when over no slot); returns it.
    Item* updateTarget(Vec2 screen);
    void clearTargets() { prevTarget = {}; }

protected:
    void onCreate() override;
    void onStart() override { Hide(); }
    void onDestroy() override;
    void onFrame() override;
};

// The slot of the bag under a screen point, or null.
Item* slotAt(Engine& engine, Vec2 screen);

}  // namespace minicade::InventorySystem

/*
 * Runs the picture that trails the pointer during a drag. Show fills and enables it and sets the
 * position and target at once; onFrame then repeats both from the mouse position until Hide
 * disables the image. There is no separate drag flag: the enabled image is the state that shown()
 * reads.
 */
#include "inventory/DragItem.h"

#include "inventory/ClaimFirstInstance.h"
#include "inventory/Item.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace minicade::InventorySystem {

DragItem* DragItem::Instance = nullptr;

void DragItem::onCreate() {
    if (!claimFirstInstance(Instance, this, "DragItem")) return;
    Hide();
}

void DragItem::onDestroy() { releaseInstance(Instance, this); }

Item* slotAt(Engine& engine, Vec2 screen) {
    GameObject* hit = engine.system<EventRouter>().raycast(screen);
    return hit ? hit->componentInParent<Item>() : nullptr;
}

bool DragItem::shown() const {
    const Image* i = image.get();
    return i && i->enabled();
}

void DragItem::Show(SpritePtr sprite, const std::string& count, Vec2 screen) {
    if (Image* i = image.get()) {
        i->sprite(std::move(sprite));
        // The picture sits right under the pointer, so it must let rays through; otherwise the
        // raycast in slotAt could hit it instead of the slot beneath.
        i->raycastTarget(false);
        i->enabled(true);
    }
    if (TextLabel* t = sumText.get()) {
        t->text(count);
        t->raycastTarget(false);
        t->enabled(!count.empty());
    }
    follow(screen);
    updateTarget(screen);
}

void DragItem::Hide() {
    if (Image* i = image.get()) i->enabled(false);
    if (TextLabel* t = sumText.get()) t->enabled(false);
}

void DragItem::follow(Vec2 screen) {
    auto* rect = gameObject().component<RectTransform>();
    Canvas* canvas = Canvas::rootOf(gameObject());
    if (!rect || !canvas) return;
    float scale = canvas->scaleFactor();
    rect->anchors({0, 0}, {0, 0});
    // Screen pixels become canvas units: at scale 2 a pointer at (800, 600) gives (400, 300).
    rect->anchoredPosition({screen.x / scale, screen.y / scale});
}

Item* DragItem::updateTarget(Vec2 screen) {
    Item* slot = slotAt(engine(), screen);
    // Also overwritten when no slot is hit, so a slot the pointer has left does not stay the
    // target.
    prevTarget = slot ? Ref<Item>(slot) : Ref<Item>{};
    return slot;
}

void DragItem::onFrame() {
    if (!shown()) return;
    Vec2 pointer = engine().system<Input>().mousePosition();
    follow(pointer);
    updateTarget(pointer);
}

}  // namespace minicade::InventorySystem

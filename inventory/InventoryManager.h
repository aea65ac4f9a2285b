#pragma once
// The inventory screen's coordinator: the selected and the held slot, the context menu's actions
// for a slot, what using an item does, the placing rule of panels, and the last message shown.
#include <functional>
#include <string>

#include "inventory/ItemData.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/EventList.h"

namespace minicade::InventorySystem {

class Item;

class InventoryManager : public Component {
public:
    static InventoryManager* Instance;
    static constexpr int MAXSHOWSUM = 35;
    // The healing item: what the arena's F key uses, 5 hit points a unit.
    static constexpr int kHealingItemId = 1004;
    static constexpr int kHealingAmount = 5;

    // Heals whoever the bag's healing items are for by the amount given; false when there is
    // nobody to heal. A game that carries the bag sets it (the arena: its player); unset, a
    // healing item is still used up and says there was nobody to heal.
    std::function<bool(int amount)> heal;
    // What the game that carries the bag does with any other item: true when it used the item
    // (spending it from the bag itself). Unset, or false, the item is kept and the player told
    // that it is of no use here.
    std::function<bool(const ItemData& item)> useInGame;

    Ref<Item> selected;
    std::string lastMessage;
    EventList<const std::string&> messageShown;

    // The point beside `pos` at which a rectangle of `size` is centred to have the given corner
    // at `pos` (any other value places it as RightBottom does).
    static Vec2 GetPositionByRoughEdge(Vec2 pos, Vec2 size, RoughEdge edge);

    void select(Item* slot);
    // A slot is pressed (being dragged) until its release.
    bool held() const { return held_.get() != nullptr; }
    void release(Item* slot);
    // Gives the context menu the actions of what the slot shows and opens it at the pointer.
    void openMenuFor(Item& slot);
    // Uses one unit of a record: a healing item goes through `heal` (when there is someone to
    // heal) and is used up; anything else goes through `useInGame`.
    void useItem(const ItemRecord& record);
    // Logs the line and shows it on the screen; the same line again within kRepeatSeconds is only
    // logged (a pickup the full bag refuses asks again at every step).
    void say(const std::string& text);
    static constexpr double kRepeatSeconds = 2;

protected:
    void onCreate() override;
    // Says on screen which catalogue files could not be read.
    void onStart() override;
    void onDestroy() override;

private:
    Ref<Item> held_;
    double lastSaidAt_ = -1e9;
};

}  // namespace minicade::InventorySystem

#pragma once
// Base of everything the player picks up by walking into it (coins, gems, blood bags, chests,
// stone pads, teleporters, weapons on the ground). It reacts to the player's collider entering,
// staying in and leaving its trigger, not to the periodic overlap check of Colliderable.
//
// While the player is near, the item shows its name as a floating label, optionally a tooltip
// above the player and, on a phone, the HUD's interact button. Collecting plays a sound, uses the
// item (or files it in the inventory), runs afterCollected, drops the loot of a container on the
// same object and by default destroys the object.
#include <string>

#include "core/Colliderable.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/ui/EventList.h"

namespace minicade {

class FloatingText;
class FloatingTextManager;
class GameObject;
class Player;

class Collectable : public Colliderable {
public:
    bool collected = false;
    // Least seconds between two collections when re-collection is allowed.
    float minAdjacentCollectInterval = 0.3f;
    double lastCollectTime = 0;
    bool resetCollectedWhenTriggerExit = false;
    // An explicit interaction may collect an already collected item again.
    bool ignoreCollectedWhenInteracting = false;
    bool enableCollect = true;
    // Seconds after the start before collection becomes possible.
    float enableCollectDelay = 0;
    // Run after each collection.
    EventList<> afterCollected;
    // Touching collects; otherwise the interact key (E) or the HUD's interact button is needed.
    bool collideAutoCollect = true;
    bool destroyAfterCollect = true;
    // Collecting calls use() at once; otherwise the item goes to the inventory as itemId.
    bool autoUseWhenCollect = true;
    int itemId = -1;
    // The name label shown while the player is near; owned by the floating-text pool.
    FloatingText* displayText = nullptr;
    bool enableDisplayText = true;
    bool enableShowTooltip = false;
    Template tooltipPrefab;
    Ref<GameObject> tooltipInstance;
    // Effect played through the object named "AudioManager" on collection; none when empty.
    std::string soundName;
    // The item flies to the player before it is collected.
    bool enableAbsorb = false;

    // Collectables ignore the periodic overlap check, so they do not run it: a field of coins and
    // gems would otherwise query the physics world ten times a second each for nothing.
    Collectable() { enableCollisionChecking = false; }
    void OnCollide(Collider& coll) override;

    void tryCollect(Collider& coll);
    virtual void OnCollect(Collider& coll, bool ignoreCollected);
    // The item's effect; nothing here.
    virtual void use();
    // Moves the item toward the collider's object, then collects it.
    Routine absorb(Ref<Collider> coll);
    Routine waitForEnableCollect();

    void onContactEnter(Collider& other) override;
    void onContactStay(Collider& other) override;
    void onContactExit(Collider& other) override;

    static bool isPlayer(const Collider& coll);

protected:
    void onStart() override;
    // A label or tooltip left behind by an item that goes away would float there for ever.
    void onDeactivate() override;
    void onDestroy() override;

    // The E key or the HUD's interact flag.
    bool interacting();
    // The player this item acts on: the run's, else the one whose collider touched.
    Player* player() const;

private:
    void showNearbyHints();
    void hideNearbyHints();
    void hideLabel();
    void showInteractButton(bool on);
    // Puts one itemId into the carried bag; false (said on screen) when there is no bag or it is
    // full, so that the pickup stays where it lies.
    bool addToInventory();

    bool absorbing_ = false;
    double lastRefusal_ = -1e9;
    // The pool that owns displayText: a label outlives neither it nor this item.
    Ref<FloatingTextManager> labelPool_;
};

}  // namespace minicade

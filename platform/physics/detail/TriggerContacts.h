#pragma once
// The trigger contacts of a physics world: pairs of colliders, at least one of them a trigger, that
// overlap. After every physics step the pairs of the colliders that moved, changed or arrived are
// brought up to date, and every component of both objects hears about it:
//   onContactExit for pairs that came apart, onContactEnter for new ones, onContactStay for the
//   rest, each group in the order of the pairs' instance ids.
// A collider that leaves the world (disabled, object deactivated or destroyed) ends its contacts at
// once with exit notifications; one that arrives overlapping something enters at the next step.
// Colliders of one object, or moving with one body, never pair. Contacts between two solid
// colliders are not reported, nor are those between two triggers of which neither moves with a
// body: still triggers (pickups, zones) lying on each other would otherwise pair all with all, and
// a pile of a few thousand pickups would cost seconds per step.
#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "platform/physics/PairTable.h"

namespace minicade {

class Collider;
class PhysicsWorldCore;

class TriggerContacts {
public:
    // `changed` is taken and left empty.
    void update(PhysicsWorldCore& world, std::vector<Collider*>& changed);
    // The collider's contacts end; with `notify` both sides hear the exits.
    void removeAll(Collider& c, bool notify = true);
    int pairCount() const { return static_cast<int>(pairs_.size()); }
    bool touching(const Collider& a, const Collider& b) const;

private:
    enum class Kind { Enter, Stay, Exit };
    using Key = uint64_t;
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool entered = false;
        uint64_t checked = 0;
    };
    struct Event {
        Key key;
        Ref<Collider> a, b;
    };

    static Key keyOf(const Collider& a, const Collider& b);
    static bool eligible(const PhysicsWorldCore& world, const Collider& a, const Collider& b);
    static bool overlap(const Collider& a, const Collider& b);
    void recheck(const PhysicsWorldCore& world, Collider& c, std::vector<Event>& exits);
    void discover(PhysicsWorldCore& world, Collider& c, std::vector<Event>& enters);
    static void addPartner(Collider& c, Collider& partner);
    void erase(Key key, Pair& pair);
    void dispatch(std::vector<Event>& events, Kind kind, bool sorted = false);
    void notifyBoth(Key key, Collider& a, Collider& b, Kind kind);
    static void notify(Collider& self, Collider& other, Kind kind);

    PairTable<Pair> pairs_;
    std::vector<Collider*> found_;
    // Kept between steps, so that a step allocates nothing once they have grown.
    std::vector<Collider*> work_, partners_;
    std::vector<Event> exits_, enters_, stays_;
    std::vector<Key> stayKeys_;
    std::vector<Collider*> removedPartners_;
    std::vector<Event> removedExits_;
    bool removing_ = false;
    uint64_t stamp_ = 0;
};

}  // namespace minicade

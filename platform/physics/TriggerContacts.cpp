#include "platform/physics/detail/TriggerContacts.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/detail/ColliderPiece.h"
#include "platform/physics/detail/PhysicsWorldCore.h"
#include "platform/physics/detail/ShapeTests.h"

namespace minicade {

TriggerContacts::Key TriggerContacts::keyOf(const Collider& a, const Collider& b) {
    auto lo = static_cast<uint32_t>(std::min(a.instanceId(), b.instanceId()));
    auto hi = static_cast<uint32_t>(std::max(a.instanceId(), b.instanceId()));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

bool TriggerContacts::eligible(const PhysicsWorldCore& world, const Collider& a, const Collider& b) {
    if (&a == &b || !a.inWorld() || !b.inWorld()) return false;
    if (!a.reportsContacts() || !b.reportsContacts()) return false;
    if (!a.isTrigger() && !b.isTrigger()) return false;
    if (&a.gameObject() == &b.gameObject()) return false;
    PhysicsBody* body = a.contactBody_.get();
    if (body && body == b.contactBody_.get()) return false;
    if (a.isTrigger() && b.isTrigger() && !body && !b.contactBody_.get()) return false;
    return world.layersCollide(a.gameObject().layer(), b.gameObject().layer());
}

bool TriggerContacts::overlap(const Collider& a, const Collider& b) {
    const b2Transform xa = toB2(a.placement_), xb = toB2(b.placement_);
    for (const ColliderPiece& pa : a.pieces_)
        for (const ColliderPiece& pb : b.pieces_)
            if (shapetest::overlap(pa.shape(), xa, pb.shape(), xb)) return true;
    return false;
}

bool TriggerContacts::touching(const Collider& a, const Collider& b) const {
    return pairs_.contains(keyOf(a, b));
}

void TriggerContacts::update(PhysicsWorldCore& world, std::vector<Collider*>& changed) {
    work_.clear();
    work_.swap(changed);
    for (Collider* c : work_) c->changedIndex_ = SIZE_MAX;
    ++stamp_;
    exits_.clear();
    enters_.clear();
    stays_.clear();
    for (Collider* c : work_)
        if (c->inWorld()) recheck(world, *c, exits_);
    if (world.triggerColliders_ > 0)
        for (Collider* c : work_)
            if (c->inWorld()) discover(world, *c, enters_);
    // The stays are the pairs entered before this step's enters, in key order: the keys alone
    // are sorted (cheaper than whole events), and the events are made after the exits and enters
    // were heard, of the pairs still there.
    stayKeys_.clear();
    pairs_.forEach([this](Key key, const Pair& pair) {
        if (pair.entered) stayKeys_.push_back(key);
    });
    std::sort(stayKeys_.begin(), stayKeys_.end());
    dispatch(exits_, Kind::Exit);
    dispatch(enters_, Kind::Enter);
    for (Key key : stayKeys_)
        if (const Pair* pair = pairs_.find(key)) stays_.push_back({key, pair->a, pair->b});
    dispatch(stays_, Kind::Stay, true);
}

// Pairs of a changed collider that no longer overlap (or no longer qualify) come apart.
void TriggerContacts::recheck(const PhysicsWorldCore& world, Collider& c, std::vector<Event>& exits) {
    // A copy, as erasing a pair edits the list; no user code runs here, so one buffer serves.
    partners_.assign(c.triggerPartners_.begin(), c.triggerPartners_.end());
    for (Collider* p : partners_) {
        Key key = keyOf(c, *p);
        Pair* pair = pairs_.find(key);
        if (!pair || pair->checked == stamp_) continue;
        pair->checked = stamp_;
        if (eligible(world, c, *p) && overlap(c, *p)) continue;
        if (pair->entered) exits.push_back({key, pair->a, pair->b});
        erase(key, *pair);
    }
}

// Looks for the colliders `c` may pair with where they can be: a solid collider among the
// triggers, a trigger among the solid colliders and the triggers that move with a body (and, if
// it moves with one itself, the triggers that do not), each on the layers its own collides with.
void TriggerContacts::discover(PhysicsWorldCore& world, Collider& c, std::vector<Event>& enters) {
    if (!c.reportsContacts() || c.pieces_.empty()) return;
    uint8_t groups = groupBit(ColliderGroup::TriggerOnBody) | groupBit(ColliderGroup::LooseTrigger);
    if (c.isTrigger()) {
        groups = groupBit(ColliderGroup::Solid) | groupBit(ColliderGroup::TriggerOnBody);
        if (c.contactBody_.get()) groups |= groupBit(ColliderGroup::LooseTrigger);
    }
    world.candidates(world.boundsOf(c), world.pairingRows(c.gameObject().layer()), groups, &c);
    found_.assign(world.colliders().begin(), world.colliders().end());
    for (Collider* d : found_) {
        Key key = keyOf(c, *d);
        if (pairs_.contains(key) || !eligible(world, c, *d) || !overlap(c, *d)) continue;
        Collider* a = c.instanceId() < d->instanceId() ? &c : d;
        Collider* b = a == &c ? d : &c;
        pairs_.add(key, Pair{a, b, false, stamp_});
        addPartner(*a, *b);
        addPartner(*b, *a);
        enters.push_back({key, a, b});
    }
}

// A trigger in a crowd gains partners by the dozen: the list starts with room for several, so
// that it grows in a few steps, not one partner at a time.
void TriggerContacts::addPartner(Collider& c, Collider& partner) {
    constexpr size_t kFirstRoom = 16;
    if (c.triggerPartners_.capacity() == 0) c.triggerPartners_.reserve(kFirstRoom);
    c.triggerPartners_.push_back(&partner);
}

void TriggerContacts::erase(Key key, Pair& pair) {
    std::erase(pair.a->triggerPartners_, pair.b);
    std::erase(pair.b->triggerPartners_, pair.a);
    const bool removed = pairs_.remove(key);
    MINICADE_ASSERT(removed, "a pair erased is in the table under its key");
}

void TriggerContacts::removeAll(Collider& c, bool notify) {
    if (c.triggerPartners_.empty()) return;
    // The kept lists serve the outermost call; a listener of these exits that removes another
    // collider's contacts gets lists of its own.
    std::vector<Collider*> partners;
    std::vector<Event> exits;
    const bool outermost = !removing_;
    if (outermost) {
        partners.swap(removedPartners_);
        exits.swap(removedExits_);
        removing_ = true;
    }
    partners.assign(c.triggerPartners_.begin(), c.triggerPartners_.end());
    c.triggerPartners_.clear();  // keeps its room for the collider's next contacts
    for (Collider* p : partners) {
        Key key = keyOf(c, *p);
        Pair* pair = pairs_.find(key);
        if (!pair) continue;
        std::erase(p->triggerPartners_, &c);
        if (notify && pair->entered) exits.push_back({key, pair->a, pair->b});
        pairs_.remove(key);
    }
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    dispatch(exits, Kind::Exit);
    if (outermost) {
        partners.clear();
        exits.clear();
        partners.swap(removedPartners_);
        exits.swap(removedExits_);
        removing_ = false;
    }
}

void TriggerContacts::dispatch(std::vector<Event>& events, Kind kind, bool sorted) {
    if (!sorted) std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    for (Event& e : events) {
        if (!e.a || !e.b) continue;
        if (kind != Kind::Exit) {
            // An earlier notification may have ended this contact already.
            Pair* pair = pairs_.find(e.key);
            if (!pair) continue;
            if (kind == Kind::Enter) pair->entered = true;
        }
        notifyBoth(e.key, *e.a, *e.b, kind);
    }
}

void TriggerContacts::notifyBoth(Key key, Collider& a, Collider& b, Kind kind) {
    Ref<Collider> ra(a), rb(b);
    notify(a, b, kind);
    // The first side's listeners may have ended the contact; then the other side hears the exit
    // instead of an enter or stay that is no longer true.
    if (!ra || !rb || (kind != Kind::Exit && !pairs_.contains(key))) return;
    notify(b, a, kind);
}

void TriggerContacts::notify(Collider& self, Collider& other, Kind kind) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject& object = self.gameObject();
    for (size_t i = 0; i < object.components().size(); ++i) {
        if (!selfRef || !otherRef) return;
        Component& c = *object.components()[i];
        switch (kind) {
            case Kind::Enter: c.onContactEnter(other); break;
            case Kind::Stay: c.onContactStay(other); break;
            case Kind::Exit: c.onContactExit(other); break;
        }
    }
}

}  // namespace minicade

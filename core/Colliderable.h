#pragma once
// Base of everything that acts on what it touches (weapons, projectiles, pickups, doors,
// portals): every checkCollideInterval seconds it asks the physics world which colliders overlap
// its own, and runs OnCollide for each, which limits how often and how many times one target is
// acted on before handing it to the hooks needCollide -> canDamage -> damage.
//
// Targets are keyed by their collider's instance id, which a pooled object keeps, so counts
// survive a target's deactivation and return.
#include <array>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/NodeAllocator.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactFilter.h"

namespace minicade {

class Colliderable : public Component {
public:
    static constexpr size_t kHitBufferSize = 10;
    // Targets the per-target records have room for from the start; a pooled projectile then
    // records its first hits without growing them.
    static constexpr size_t kTargetsReserved = 4;

    Colliderable();

    // Which layers the overlap check sees.
    ContactFilter filter;
    // The shape the check uses; the own collider unless set before the start step.
    Ref<Collider> boxCollider;
    bool enableCollisionChecking = true;
    // A crowd made in one frame (its hit boxes) would check in one frame and leave the frames
    // between idle: with this set, the first check comes a share of the interval later, by the
    // object's instance id, so the crowd's checks fall due over kCheckPhases frames.
    bool spreadFirstCheck = false;
    static constexpr int kCheckPhases = 6;
    // For long-lived shots that hit each target again and again (orbs, whose hit limit is out of
    // reach): a record whose last contact is minCollideInterval or more ago no longer limits
    // anything, so once the records have doubled such records are dropped. The records then hold
    // the targets met lately, not every target ever met, and a contact's count of the records
    // stays short.
    bool forgetsStaleTargets = false;
    // Result buffer of one check; slots are cleared as they are handled.
    std::array<Collider*, kHitBufferSize> hits{};
    // Per target: how many times it was acted on, and the game time of the last contact. The
    // records' nodes are recycled: projectiles forget their targets at every flight and meet new
    // ones in the next.
    template <class Value>
    using TargetRecords = std::unordered_map<int, Value, std::hash<int>, std::equal_to<int>,
                                             NodeAllocator<std::pair<const int, Value>>>;
    TargetRecords<int> collideTimes;
    TargetRecords<double> collideLastTime;
    int maxCollideTimes = 1;
    float minCollideInterval = 0.3f;
    float checkCollideInterval = 0.1f;

    // Whether this object cares about the collider at all (true here).
    virtual bool needCollide(Collider& coll);
    // One contact with `coll`, counted and rate-limited per target.
    virtual void OnCollide(Collider& coll);
    // Whether an accepted contact acts on the collider (false here).
    virtual bool canDamage(Collider& coll);
    // The action on an accepted contact (nothing here).
    virtual void damage(Collider& coll);

    // Forgets the per-target counts, so every target can be acted on again (the last-contact
    // times stay, so minCollideInterval still holds).
    void resetCollideTimes();

protected:
    // Calls reset().
    void onStart() override;
    // Forgets the targets, so that the records' storage serves other objects.
    void onDestroy() override;
    // Fresh per-target records, the own collider, and the periodic check when enabled.
    void reset();
    // Forgets every per-target record (counts and times), handing their nodes on to the next
    // records of any object.
    void forgetTargets();
    // Starts the checks: once at once and then every checkCollideInterval seconds (by default
    // in checkCollide()).
    virtual void startChecks();
    Routine checkCollide();
    // One overlap query into `hits`, handled slot by slot.
    void checkCollideOnce();

private:
    static constexpr size_t kStaleSweepFloor = 32;
    void dropStaleTargets(double now);

    size_t staleSweepAt_ = kStaleSweepFloor;
    size_t reservedBuckets_ = 0;  // the records' buckets with room for kTargetsReserved
};

}  // namespace minicade

#pragma once
// The arena's hostile combatant, as far as the spawner and the formations need it: its pooling,
// chase target, strike flags, stage index, boss markers and death hand-over. The full behaviour
// (behaviour tick, strikes, stages, culling, death sequence) is built on this base by the enemy
// work; `armRoutines` is where that behaviour starts its routines.
#include <vector>

#include "core/Mover.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/EventList.h"

namespace minicade {
class Colliderable;
class ParticleEffect;
}  // namespace minicade

namespace minicade::main {

class Enemy : public Mover {
public:
    // Set: the enemy has a birth sequence, and the spawner treats it as a boss.
    Ref<ParticleEffect> birthParticle;
    // On removal, hand the object back to the spawner's pool instead of destroying it.
    bool usePool = true;
    bool increasePlayerExpAfterDeath = true;
    int xpValue = 1;
    // The target is the player; otherwise chaseTargetPosition, set through chasingTargetLocalOffset.
    bool chasePlayer = true;
    Vec3 chaseTargetPosition{};
    Vec3 _chasingTargetLocalOffset{};
    bool enableStrike = false;
    bool prepareStrike = false;
    bool enableBoosCameraCutScene = false;
    // Contact-damage component; its hit bookkeeping is cleared on pool reuse.
    Ref<Colliderable> enemyHitBox;
    int currentStageIdx = 0;
    // Raised once per death, before the enemy leaves play.
    EventList<> died;

    bool isBoss() const { return static_cast<bool>(birthParticle); }

    Vec3 chasingTargetLocalOffset() const { return _chasingTargetLocalOffset; }
    // Without chasePlayer, also moves the chase target to the own position plus the offset.
    void chasingTargetLocalOffset(Vec3 offset);

    using Mover::reset;
    // With callParent the mover's reset first; then one fresh set of routines.
    void reset(bool callParent);
    // Makes this enemy what its template made it: speed, colours, strike flags and stage 0. The
    // spawner calls it before reusing a pooled object, so a death mid-strike leaves no trace.
    void restoreTemplateState();
    // Starts the routines again if the enemy has started and its object was switched off and on
    // since (a boss introduction deactivates the boss, which ends its routines).
    void ensureArmed();
    bool armed() const;

    // The death as far as the base goes: once per life, `died` is raised, the kill and the
    // experience are counted, then the enemy leaves play (destroy is decided by removeFromPlay).
    void Death(bool destroy) override;

    // Leaves play: back to the spawner's pool, or destroyed when pooling is off or no spawner
    // knows the object.
    void removeFromPlay();

protected:
    void onCreate() override;
    void onStart() override;
    // Deactivation ends every routine, so the set is gone.
    void onDeactivate() override;
    // Starts the behaviour routines; the base has none. Called by arming only.
    virtual void armRoutines() {}
    // Hands one routine to the current set so that re-arming stops it.
    void addArmedRoutine(Routine routine);

private:
    void arm();

    std::vector<RoutineHandle> armedRoutines_;
    bool startedOnce_ = false;
    bool armedSinceActivation_ = false;
    float templateSpeedMultiple_ = 0.75f;
    Color templateColor_ = Color::white();
};

}  // namespace minicade::main

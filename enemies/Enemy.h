#pragma once
// The arena's hostile combatant: pooling, chase target, strike flags, stage index, boss markers and
// death hand-over for the spawner and formations; the behaviour tick (chasing with hysteresis,
// strikes) and the stage machine run as its armed routines. Its weapons read it as an ArmedEnemy.
#include <string>
#include <vector>

#include "core/Mover.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/EventList.h"
#include "weapons/ArmedEnemy.h"

namespace minicade {
class Colliderable;
class ParticleEffect;
}  // namespace minicade

namespace minicade::main {

class Enemy : public Mover, public ArmedEnemy {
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
    // Chasing starts nearer than triggerLength and lasts while the target stays nearer than
    // chaseLength and farther than minChaseDistance.
    float triggerLength = 1;
    float chaseLength = 1;
    float minChaseDistance = 0;
    bool enableChasing = true;
    bool enableReturnToStartPosition = false;
    bool chasing = false;
    bool collidingWithPlayer = false;
    int normalChasingAngleRange = 90;
    int maxNormalChasingCountBeforeChange = 120;
    int normalChasingCount = 0;
    int normalChasingAngle = 0;
    // The chased transform; the player's, taken at start when chasePlayer. Held through its
    // object, so a destroyed target reads empty instead of dangling.
    struct TransformHandle {
        Ref<GameObject> object;
        TransformHandle& operator=(Transform* t) {
            object = t ? &t->gameObject() : nullptr;
            return *this;
        }
        Transform* operator->() const { return &object->transform(); }
        explicit operator bool() const { return static_cast<bool>(object); }
    };
    TransformHandle playTransform;
    Vec3 startingPosition{};
    // A strike: wind up (prepareStrike, tinted) once chasing nearer than strikeTriggerLength and
    // the cool-down since the last strike's nominal end is over, then run at four times the speed
    // to where the target was, for at most strikeDuration.
    bool enableStrike = false;
    Vec3 strikePosition{};
    float strikeStartTime = 0;
    float strikeDuration = 1;
    float strikeCooldown = 2.5f;
    bool prepareStrike = false;
    Color prepareStrikeColor = Color::red();
    float prepareStrikeDuration = 1;
    float prepareStrikeTime = 0;
    float strikeTriggerLength = 0.75f;
    bool enableBoosCameraCutScene = false;
    // Contact-damage component; its hit bookkeeping is cleared on pool reuse.
    Ref<Colliderable> enemyHitBox;
    // Backing value of currentStageIdx(); the stage whose script the enemy's weapons run.
    int _currentStageIdx = 0;
    bool enableWeaponAttack = true;
    bool enableAttackTargetPosition_ = false;
    // Templates the bullet scripts of this enemy's weapons may place by index.
    std::vector<Template> createGuns_;
    // One command script per stage; stage i may run while hit points are above stagesHpThreshold[i].
    std::vector<std::string> stages;
    std::vector<float> stagesHpThreshold;
    std::vector<Color> stagesColor;
    // Raised with the previous and the new stage index.
    EventList<int, int> stageChanged;
    // Raised once per death, before the enemy leaves play.
    EventList<> died;

    // What the enemy's weapons read (ArmedEnemy).
    bool weaponsMayAttack() const override { return enableBehave && enableWeaponAttack; }
    int currentStageIdx() const override { return _currentStageIdx; }
    const std::vector<Template>& createGuns() const override { return createGuns_; }
    bool enableAttackTargetPosition() const override { return enableAttackTargetPosition_; }

    bool isBoss() const { return static_cast<bool>(birthParticle); }

    Vec3 chasingTargetLocalOffset() const { return _chasingTargetLocalOffset; }
    // Without chasePlayer, also moves the chase target to the own position plus the offset.
    void chasingTargetLocalOffset(Vec3 offset);

    // One chase decision toward targetPos, the motor rotated by rotateAngle degrees.
    virtual void ChasingTarget(Vec3 targetPos, float rotateAngle);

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
    // The base starts the behaviour tick; an override that adds routines calls it first.
    virtual void armRoutines();
    // Hands one routine to the current set so that re-arming stops it.
    void addArmedRoutine(Routine routine);

private:
    void arm();
    Routine enemyUpdate();
    void behaviourTick();
    // The strike steps of a tick; true when the tick ends there.
    bool strikeTick();
    Routine executeStages();
    void applyStageCommand(const std::string& command);
    Routine stageChange(int prevStage, int newStage);
    void driveToward(Vec3 target, float rotateAngle);
    bool targetAlive() const;

    std::vector<RoutineHandle> armedRoutines_;
    bool startedOnce_ = false;
    bool armedSinceActivation_ = false;
    float templateSpeedMultiple_ = 0.75f;
    Color templateColor_ = Color::white();
};

}  // namespace minicade::main

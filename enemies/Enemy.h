#pragma once
// The arena's hostile combatant. Its armed routines are the behaviour tick (chasing with
// hysteresis, strikes, the hit-box query, aiming), the movement (patrol legs, the arc sweep), the
// stage machine and the off-screen culling. A death runs the dying routine (optionally with the
// boss camera and slow motion), then the enemy respawns, goes back to the spawner's pool or is
// destroyed. Its weapons read it as an ArmedEnemy.
#include <array>
#include <string>
#include <vector>

#include "core/ArmedEnemy.h"
#include "core/Mover.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/physics/ContactFilter.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/ui/EventList.h"

namespace minicade {
class BoxCollider;
class Collider;
class Colliderable;
class ParticleEffect;
class SpriteRenderer;
class VirtualCamera;
}  // namespace minicade

namespace minicade::main {

class Enemy : public Mover, public ArmedEnemy {
public:
    static constexpr size_t kHitSlots = 10;

    // While dead, every tick zeroes the push vector.
    bool clearPushDirectionAfterDeath = false;
    // Seconds between the end of the death slow-down and removal.
    float deathDestroyDelay = 1.5f;
    // After death, come back at the starting position instead of leaving play.
    bool canRespawn = true;
    // Seconds from removal to respawn.
    float timeToRespawn = 10;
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
    // Stage changes and the death run the boss death camera and slow motion.
    bool enableBoosCameraCutScene = false;
    // The indicator shown while chasing: stateSprites[0] at half hit points or more, [1] below.
    Ref<minicade::SpriteRenderer> enemyStateSprite;
    std::vector<SpritePtr> stateSprites;
    // Which colliders the hit-box query reports.
    ContactFilter filter;
    // The box collider of the first child, found again at every reset.
    Ref<minicade::BoxCollider> hitBox;
    std::array<Collider*, kHitSlots> hits{};
    // Debug lines are not drawn by this engine; the field is kept for templates.
    bool drawTriggerLength = false;
    // Patrol legs while not chasing: each point is one leg's displacement; none: random legs.
    bool enablePatrolling = true;
    std::vector<Vec2> patrollingPoints;
    float each_patrol_duration = 3;
    float each_patrol_delay = 2;
    // Direction of the current patrol leg.
    float sidewalk_x_speed = 0, sidewalk_y_speed = 0;
    // Contact-damage component; its hit bookkeeping is cleared on pool reuse.
    Ref<Colliderable> enemyHitBox;
    // Backing value of currentStageIdx(); the stage whose script the enemy's weapons run.
    int _currentStageIdx = 0;
    bool enableWeaponAttack = true;
    bool enableAttackTargetPosition_ = false;
    // The point the hand aims at when enableAttackTargetPosition_.
    Vec3 attackTargetPosition{};
    // Templates the bullet scripts of this enemy's weapons may place by index.
    std::vector<Template> createGuns_;
    // One command script per stage; stage i may run while hit points are above stagesHpThreshold[i].
    std::vector<std::string> stages;
    std::vector<float> stagesHpThreshold;
    std::vector<Color> stagesColor;
    // Raised with the previous and the new stage index.
    EventList<int, int> stageChanged;
    // Raised once per death, as it begins.
    EventList<> died;
    // The drop-shadow object, taken from the DropShadow component when first needed.
    Ref<GameObject> dropShadow;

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

    // Shows the state indicator with the sprite for the current hit-point ratio; hides it.
    void OpenStateSprite();
    void CloseStateSprite();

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

    // Once per life: `died` is raised, the experience and the kill are counted, the animator's
    // "die" is set and the dying routine starts. `destroy` is ignored: removal is the routine's.
    void Death(bool destroy) override;

    // Leaves play: back to the spawner's pool, or destroyed when pooling is off or no spawner
    // knows the object.
    void removeFromPlay();

    // Cut-scenes (stage change, death) of this enemy that still hold the camera and time scale.
    int openCutScenes() const { return static_cast<int>(cutSceneCameras_.size()); }

protected:
    void onCreate() override;
    void onStart() override;
    // Deactivation ends every routine, so the set is gone; a cut-scene it cut short is closed.
    void onDeactivate() override;
    void onDestroy() override;
    // The fighter's tint and the facing turn, only while the enemy behaves.
    void onLateFrame() override;
    // Starts the armed set: movement, behaviour tick, stage machine and culling. Called by arming
    // only; an override that adds routines calls it first.
    virtual void armRoutines();
    // Hands one routine to the current set so that re-arming stops it.
    void addArmedRoutine(Routine routine);

private:
    // A template's wait in seconds; a non-finite one (which would never end) waits one frame.
    static double waitSeconds(float seconds);
    void arm();
    Routine enemyBirth();
    Routine enemyUpdate();
    void behaviourTick();
    // The hit-box query; false when the hit box is gone.
    bool queryHitBox();
    // A world rectangle that holds the box as it stands now.
    static Rect reach(const minicade::BoxCollider& box);
    void aimHand();
    Routine updateMove();
    // One step of the arc sweep: the chase offset for the angle, then the angle moves on.
    void arcStep();
    void patrolLeg();
    Routine disableWhenOutOfScreen();
    void cull(bool out);
    Routine dying();
    Routine WaitingForRespawn();
    // The boss death camera on this enemy, raised by 2, and the time scale; closed by end.
    void beginCutScene(float timeScale);
    void endCutScene();
    void endAllCutScenes();
    // The strike steps of a tick; true when the tick ends there.
    bool strikeTick();
    Routine executeStages();
    void applyStageCommand(const std::string& command);
    Routine stageChange(int prevStage, int newStage);
    void driveToward(Vec3 target, float rotateAngle);
    bool targetAlive() const;

    std::vector<RoutineHandle> armedRoutines_;
    // The camera each open cut-scene raised (empty when there was none to raise).
    std::vector<Ref<VirtualCamera>> cutSceneCameras_;
    // The arc sweep: current angle in degrees and direction.
    int arcAngle_ = 180;
    bool arcUpward_ = true;
    size_t patrolIndex_ = 0;
    bool startedOnce_ = false;
    bool hadHitBox_ = false;
    // The hidden part of the birth: the culling must not bring the collider or shadow back early.
    bool beingBorn_ = false;
    bool armedSinceActivation_ = false;
    float templateSpeedMultiple_ = 0.75f;
    Color templateColor_ = Color::white();
};

// "(x, y, z)" for the log.
std::string vectorText(Vec3 v);

// Hit points over their maximum in floating point; 0 when the maximum is 0 or less.
float hitPointRatio(const Fighter& fighter);

}  // namespace minicade::main

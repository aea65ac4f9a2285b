#pragma once
// Base of everything a combatant attacks with. This holds the attack clock (when an attack may
// happen), the weapon's numbers as the owner's skills modify them (damage, critical chance,
// cooldown), the swing presentation, the contact damage of the weapon's own collider, its level
// and sprite, and the rage attack. What an attack does is up to the subclasses (NormalAttack).
//
// Every derived number is recomputed from the owner's skill list at each read; nothing is cached,
// so a newly learnt skill takes effect on the very next read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Colliderable.h"
#include "core/Damag.h"
#include "platform/input/Key.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace minicade {

class Health;

class Animator;
class ArmedEnemy;
class Fighter;
class GameObject;
class SpriteRenderer;
struct Skill;

class Weapon : public Colliderable {
public:
    // The weapon's identity, also its weapon-skill id ("amulet", "sword", ...).
    std::string name;
    Damag::ElementType damageElementType = Damag::ElementType::None;
    // Base damage by weapon level; a level past either end reads the nearest entry.
    std::vector<int> levelsDamagePoint{1, 2, 3, 4, 5, 6, 7};
    float _criticalProbability = 0.01f;
    // Attack without the attack key.
    bool autoAttack = false;
    // The weapon cannot attack before the game clock passes this plus its cooldown.
    float startAttackDelay = 0;
    // Hits in a row by this weapon's projectiles; a miss clears it.
    int _successiveHitEnemyCount = 0;
    // Push force of a hit by weapon level; a level past either end reads the nearest entry.
    std::vector<float> pushForce{2, 2.2f, 2.5f, 3, 3.3f, 3.6f, 4};
    float freezeTime = 0;
    bool cameraShakeOnAttack = false;
    // What the weapon's own collider may hurt.
    bool canDamagePlayer = false;
    bool canDamageEnemy = true;
    // Sound effect of each attack; none when empty.
    std::string attackSoundName;
    // The swing is the animator's "Swing" rather than the computed rotation.
    bool swingUsingAnimator = false;
    // m_swingCoolDown as it was when the weapon started.
    float originalAttackCd = 0;
    float m_swingCoolDown = 0.8f;
    // Game time of the last attack.
    double lastSwing = 0;
    bool isSwing = false;
    // Also trigger "Swing" on the hand's animator.
    bool handSwing = false;
    Ref<Animator> handAnimator;
    bool weaponSwing = true;
    // Projectiles fly at a target point; the player's hand turns toward the nearest enemy.
    bool autoTarget = true;
    // Fires while held when autoAttack is off.
    Key attackKey = Key::Mouse0;
    // Show the child Trail during a swing.
    bool showTrailWhenAttack = false;
    // Stamina one attack costs.
    int attackDecreaseStamina = 0;
    int weaponLevel = 0;
    Ref<minicade::SpriteRenderer> SpriteRenderer;
    Ref<Animator> animator;
    // Shown while raging.
    Ref<GameObject> rageState;
    // The rage attack may be started (the player sets it when its rage is full).
    bool CanRageSkill = false;
    bool raging = false;
    float ragingTime = 4;
    // The fighter holding the weapon; the skills of its Fighter feed every derived number.
    Ref<GameObject> owner;
    // Projectile of the rage attack; projectile of ranged weapons; slash of melee weapons.
    Template flamingSword;
    Template bullet;
    Template slashLight;
    // Muzzle flash of ranged weapons.
    Ref<GameObject> gunfire;
    // Inventory item that repairs the weapon; -1: none.
    int repairItemId = -1;
    // Descriptive only.
    bool is_melee = true;
    bool is_ranged = false;

    // Damage of one hit. When the owner has a skill named like the weapon, that skill's level
    // becomes the weapon level first (which is why this is not const).
    int damagePoint();
    float criticalProbability() const;
    void criticalProbability(float base) { _criticalProbability = base; }
    int successiveHitEnemyCount() const { return _successiveHitEnemyCount; }
    void successiveHitEnemyCount(int count) { _successiveHitEnemyCount = count; }
    // Seconds between attacks.
    float swingCoolDown() const;
    void swingCoolDown(float base) { m_swingCoolDown = base; }
    // Push force of the current level.
    float pushForceOfLevel() const;

    using SkillRule = std::function<float(const Skill&, float)>;
    // `apply` of the owner's first skill named `skillName` on `value`; `value` itself when there is
    // no such skill, or when `needWeaponEqualsSkillName` and this weapon has another name.
    float findSkillAndApply(std::string_view skillName, float value, const SkillRule& apply,
                            bool needWeaponEqualsSkillName) const;

    // One attack. The base clears the per-target hit counts and plays the feedback.
    virtual void NormalAttack();
    // Swing animation, trail and isSwing for 0.5 s.
    Routine Swing();
    // The child Trail visible for `duration` seconds.
    Routine ShowTrail(float duration);

    // Contact damage of the weapon's own collider: fighters, the player only when allowed.
    bool canDamage(Collider& coll) override;
    void damage(Collider& coll) override;

    // One rage projectile, carrying this weapon and its owner.
    void CreateFlamingSword(float startPositionJitter);
    void UpgradeWeapon();
    void SetWeaponLevel(int level);
    // Waits ragingTime, then ends the rage.
    Routine WaitingForRestRageSkill();
    // Spends one repair item from the carried bag on kRepairAmount points of the weapon's wear
    // counter, when that far below its maximum; nothing without a bag, a counter or an item.
    virtual void repair();
    static constexpr int kRepairAmount = 5;
    // The weapon's wear: its Health component that is not a stamina, or null.
    Health* wearCounter() const;

    // The owner's Fighter, if the owner still exists and has one.
    Fighter* ownerFighter() const;
    // The enemy carrying this weapon, if its owner is one.
    ArmedEnemy* ownerEnemy() const;
    // The owner's lower-cased name contains "enemy".
    bool ownerIsNamedEnemy() const;

protected:
    void onCreate() override;
    void onStart() override;
    // The attack clock.
    void onFrame() override;
    // The computed swing rotation.
    void onLateFrame() override;
    void onActivate() override;
    // A weapon switched off mid-swing or mid-rage ends both at once.
    void onDeactivate() override;
    // Routines that run for the weapon's whole life: started at start and again at every later
    // activation (deactivation ends them). Subclasses add theirs after the base's.
    virtual void startLifeRoutines();

private:
    bool attackKeyHeld() const;
    // Pays the stamina cost; false when the owner cannot.
    bool payStamina();
    void tryStartRage();
    void endRage();
    float swingAngle(double sinceSwing) const;

    bool lifeRoutinesStarted_ = false;
    RoutineHandle rageRoutine_;
};

}  // namespace minicade

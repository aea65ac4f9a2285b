#pragma once
// Everything in the arena that can be hurt: hit points whose maximum grows with skills,
// regeneration from a skill, damage from Damag records (sent as the message "ReceiveDamage"),
// a short immunity after each hit, push-back, blinking and damage numbers, healing and death.
//
// Colour effects go through spriteColor, which the fighter writes to its sprite every frame after
// all updates (onLateFrame); writing the sprite's colour directly is undone a frame later.
#include <string>
#include <vector>

#include "core/Damag.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/EventList.h"
#include "skills/Skill.h"

namespace minicade {

class Animator;
class GameObject;
class ParticleEffect;
class SpriteRenderer;

class Fighter : public Component {
public:
    // Registers ReceiveDamage as the handler of "ReceiveDamage"; subclasses override the method
    // and must not register it again.
    Fighter();

    // Child that holds the weapons, and whether it rather than the weapon turns.
    Ref<GameObject> hand;
    bool rotateHand = false;
    bool isAlive = true;
    // Called after every change of hitPoint.
    EventList<> hpChanged;
    // Base maximum; maxHitPoint() derives the effective one from the skills.
    int _maxHitPoint = 10;
    // Bind the HUD's bottom hit-point bar to this fighter at start.
    bool showHpAtScreenBottom = false;
    // Share of the push-back removed per motor step.
    float pushRecoverySpeed = 0.2f;
    bool enablePushWhenDamaged = true;
    std::vector<Skill> skills;
    // Called by whoever changes `skills`.
    EventList<> skillsChanged;
    Ref<ParticleEffect> damagedParticle;
    Ref<GameObject> damagedAnimation;
    Ref<ParticleEffect> deathParticle;
    bool enableHpRegen = true;
    float hpRegenCd = 1;
    // Element that does not hurt this fighter; All: every element other than None.
    Damag::ElementType immuneElementType = Damag::ElementType::All;
    // Seconds after an accepted hit during which further hits are ignored.
    float ImmuneTime = 0.2f;
    double lastImmune = 0;
    // The player's own immunity flag.
    bool isImmune = false;
    // Current push-back: added to the motor's movement, decaying each step.
    Vec3 pushDirection{};
    double lastDamagedTime = 0;
    Color spriteColor = Color::white();
    Color spriteNormalColor = Color::white();
    // Accepted hits; the motor's freeze check prunes them.
    std::vector<Damag> recentDamages;
    Ref<Animator> animator;
    bool animatorEnabledOriginal = true;
    bool spriteRendererEnabledOriginal = true;
    Ref<minicade::SpriteRenderer> spriteRenderer;

    int hitPoint() const { return _hitPoint; }
    void hitPoint(int value);
    // (1 + "max_hp_percent" total) x base, truncated, plus the whole points of "max_hp" skills.
    int maxHitPoint() const;
    // Stores the base and refreshes the HUD.
    void maxHitPoint(int base);

    // Takes the own animator and sprite renderer and the sprite's colour as the normal colour.
    void reset();
    virtual void ReceiveDamage(Damag dmg);
    virtual void Death(bool destroy);
    void Heal(int healingAmount);
    // Raises the maximum (as the base) and the hit points by the same amount.
    void increaseMaxHp(int amount);
    // Asks the fighter's loot container, if any, to drop its loot.
    void DropItem();

    Routine blink(int count, float interval);
    Routine ShowDamagedAnimation();
    Routine showGunHit();
    Routine showHealIcon();
    Routine keepHpRegen();

protected:
    int _hitPoint = 0;

    // reset(), regeneration, full hit points, the HUD's bottom bar.
    void onStart() override;
    // A fighter switched off mid-blink or mid-flash (a pooled enemy) comes back in its own colour.
    void onDeactivate() override;
    void onLateFrame() override;

private:
    void showDamageNumber(const Damag& dmg);

    bool warnedRegenInterval_ = false;
};

}  // namespace minicade

#pragma once
// Base of everything a combatant attacks with. This holds the weapon's numbers as the owner's
// skills modify them (damage, critical chance, cooldown), its level, and the contact damage of the
// weapon's own collider. The attack clock, swings, rage and projectiles build on this class.
//
// Every derived number is recomputed from the owner's skill list at each read; nothing is cached,
// so a newly learnt skill takes effect on the very next read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Colliderable.h"
#include "core/Damag.h"
#include "platform/Ref.h"

namespace minicade {

class Animator;
class Fighter;
class GameObject;
class SpriteRenderer;
struct Skill;

class Weapon : public Colliderable {
public:
    // The weapon's identity, also its weapon-skill id ("amulet", "sword", ...).
    std::string name;
    Damag::ElementType damageElementType = Damag::ElementType::None;
    // Base damage by weapon level; a level past the end reads the last entry.
    std::vector<int> levelsDamagePoint{1, 2, 3, 4, 5, 6, 7};
    float _criticalProbability = 0.01f;
    // The weapon cannot attack before the game clock passes this plus its cooldown.
    float startAttackDelay = 0;
    // Push force of a hit by weapon level; a level past the end reads the last entry.
    std::vector<float> pushForce{2, 2.2f, 2.5f, 3, 3.3f, 3.6f, 4};
    float freezeTime = 0;
    // What the weapon's own collider may hurt.
    bool canDamagePlayer = false;
    bool canDamageEnemy = true;
    // m_swingCoolDown as it was when the weapon started.
    float originalAttackCd = 0;
    float m_swingCoolDown = 0.8f;
    // Game time of the last attack.
    double lastSwing = 0;
    int weaponLevel = 0;
    Ref<minicade::SpriteRenderer> SpriteRenderer;
    Ref<Animator> animator;
    // The fighter holding the weapon; the skills of its Fighter feed every derived number.
    Ref<GameObject> owner;

    // Damage of one hit. When the owner has a skill named like the weapon, that skill's level
    // becomes the weapon level first (which is why this is not const).
    int damagePoint();
    float criticalProbability() const;
    void criticalProbability(float base) { _criticalProbability = base; }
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

    // Contact damage of the weapon's own collider: fighters, the player only when allowed.
    bool canDamage(Collider& coll) override;
    void damage(Collider& coll) override;

    void UpgradeWeapon();
    void SetWeaponLevel(int level);

    // The owner's Fighter, if the owner still exists and has one.
    Fighter* ownerFighter() const;

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace minicade

/*
 * Computes a weapon's damage, critical chance and cooldown from its base fields and the owner's
 * skills, and handles its level, sprite and contact hits. The skill-driven numbers reach the skill
 * list through `ownerFighter` and fall back to the base values without an owner. `weaponLevel` is
 * the shared state: upgrades and `damagePoint` write it, and the damage, push force and sprite
 * lookups read it.
 */
#include "weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Fighter.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "skills/Skill.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

// Clamps the level into the table: with 7 entries, level 9 reads index 6 and level -1 reads index
// 0. An empty table gives zero, as there is no entry to clamp to.
template <class T>
T levelEntry(const std::vector<T>& table, int level) {
    if (table.empty()) return T{};
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

float levelBonus(int minimumLevel, float bonus, const Skill& skill, float value) {
    return skill.skillLevel >= minimumLevel ? value + bonus : value;
}

}  // namespace

void Weapon::onCreate() { SpriteRenderer = gameObject().getComponent<minicade::SpriteRenderer>(); }

void Weapon::onStart() {
    Colliderable::onStart();
    animator = gameObject().getComponent<Animator>();
    // Copies the base field, not `swingCoolDown()`, so no skill bonus is baked in.
    originalAttackCd = m_swingCoolDown;
}

Fighter* Weapon::ownerFighter() const { return owner ? owner->getComponent<Fighter>() : nullptr; }

// The percentage scales only the table value and the flat bonus is added after it: 3 base damage
// with +50 % and +2 makes 6.5, cut to 6.
int Weapon::damagePoint() {
    Fighter* fighter = ownerFighter();
    double percent = 1.0 + (fighter ? skillTotal(fighter->skills, "attack_percent") : 0.f);
    int flat = fighter ? skillWholeTotal(fighter->skills, "attack_value") : 0;
    // The level stays stored after the call, so `pushForceOfLevel` sees it too. Without a matching
    // skill the present level is kept.
    if (std::optional<int> level = fighter ? skillLevel(fighter->skills, name) : std::nullopt) weaponLevel = *level;
    return truncateTowardZero(percent * levelEntry(levelsDamagePoint, weaponLevel) + flat);
}

float Weapon::criticalProbability() const {
    Fighter* fighter = ownerFighter();
    return _criticalProbability + (fighter ? skillTotal(fighter->skills, "critical_percent") : 0.f);
}

// Bonuses add up to one rate that divides the base: 0.8 s with 0.25 attack speed and an "amulet"
// at level 3 gives 0.8 / 1.45, about 0.55 s. The three named rules demand the weapon's own name,
// so at most one applies.
float Weapon::swingCoolDown() const {
    Fighter* fighter = ownerFighter();
    float rate = 1 + (fighter ? skillTotal(fighter->skills, "attack_speed") : 0.f);
    rate = findSkillAndApply("amulet", rate, [](const Skill& s, float v) { return levelBonus(3, 0.2f, s, v); }, true);
    rate = findSkillAndApply("throwing_gossip", rate, [](const Skill& s, float v) { return levelBonus(5, 0.2f, s, v); },
                             true);
    rate = findSkillAndApply("icepick_gun", rate, [](const Skill& s, float v) { return levelBonus(8, 0.3f, s, v); },
                             true);
    // Negative speed skills could bring the rate to zero or below: keep the base cooldown then.
    if (!(rate > 0) || !std::isfinite(rate)) return m_swingCoolDown;
    return m_swingCoolDown / rate;
}

float Weapon::pushForceOfLevel() const { return levelEntry(pushForce, weaponLevel); }

float Weapon::findSkillAndApply(std::string_view skillName, float value, const SkillRule& apply,
                                bool needWeaponEqualsSkillName) const {
    if (needWeaponEqualsSkillName && name != skillName) return value;
    Fighter* fighter = ownerFighter();
    const Skill* skill = fighter ? findSkill(fighter->skills, skillName) : nullptr;
    // An empty rule leaves the value as it is; calling an empty `std::function` would throw.
    return skill && apply ? apply(*skill, value) : value;
}

bool Weapon::canDamage(Collider& coll) {
    const GameObject& target = coll.gameObject();
    if (!target.compareTag("Fighter")) return false;
    // The object's name alone separates the player from other fighters.
    return target.name() == "Player" ? canDamagePlayer : canDamageEnemy;
}

void Weapon::damage(Collider& coll) {
    Damag dmg(*this);
    coll.gameObject().send("ReceiveDamage", dmg, Require::Yes);
}

void Weapon::UpgradeWeapon() {
    // The level rises even when there is no sprite to show; past the last sprite, `levelEntry`
    // keeps returning that one.
    ++weaponLevel;
    GameManager* game = GameManager::instance;
    if (!game || !SpriteRenderer || game->weaponSprites.empty()) return;
    SpriteRenderer->sprite(levelEntry(game->weaponSprites, weaponLevel));
}

void Weapon::SetWeaponLevel(int level) {
    weaponLevel = level;
    GameManager* game = GameManager::instance;
    // Signed, so that `count - 1` is -1 for an empty list instead of wrapping to a huge number.
    int count = game ? static_cast<int>(game->weaponSprites.size()) : 0;
    Log::info("weapon level is {0}, GameManager.instance.weaponSprites.Count is {1}", weaponLevel, count);
    // The last sprite of the list is reached only by an upgrade.
    if (game && SpriteRenderer && weaponLevel >= 0 && weaponLevel < count - 1)
        SpriteRenderer->sprite(game->weaponSprites[static_cast<size_t>(weaponLevel)]);
}

}  // namespace minicade

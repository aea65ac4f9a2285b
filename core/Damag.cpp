#include "core/Damag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/Fighter.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

double now() { return Engine::exists() ? Engine::current().time().time() : 0; }

// The whole points each "hp_stealth_for_crit" skill heals, one entry per skill.
std::vector<int> critHeals(const Fighter& owner) {
    std::vector<int> heals;
    for (const Skill& s : owner.skills)
        if (s.skillName == "hp_stealth_for_crit") heals.push_back(truncateTowardZero(s.skillDamage));
    return heals;
}

}  // namespace

Damag::Damag() : damageTime(now()) {}

Damag::Damag(Weapon& weapon)
    : origin(weapon.transform().position()),
      // Read first: it may take the weapon level from a same-named skill, which the push force uses.
      damageAmount(weapon.damagePoint()),
      pushForce(weapon.pushForceOfLevel()),
      freezeTime(weapon.freezeTime),
      damageTime(now()),
      elementType(weapon.damageElementType) {
    if (Engine::current().random().value() >= weapon.criticalProbability()) return;
    isCritical = true;
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    damageAmount = static_cast<int>(std::clamp(int64_t{damageAmount} * 2, lo, hi));
    if (Fighter* owner = weapon.ownerFighter())
        for (int heal : critHeals(*owner)) owner->Heal(heal);
}

}  // namespace minicade

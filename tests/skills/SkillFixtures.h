#pragma once
// A skill record with the fields the lookups and texts read.
#include <string>

#include "skills/Skill.h"

namespace minicade::testsupport {

inline Skill skill(std::string id, float value, int level = 1, bool canOverlap = true, int coolDown = 0) {
    Skill s;
    s.skillName = std::move(id);
    s.skillDamage = value;
    s.skillLevel = level;
    s.canOverlap = canOverlap;
    s.skillCoolDown = coolDown;
    return s;
}

}  // namespace minicade::testsupport

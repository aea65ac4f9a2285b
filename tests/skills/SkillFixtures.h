#pragma once
// A skill record with the fields the tests set, the one helper of every test that makes skills:
// its id, its value (`skillDamage`), then level, overlap and cool-down, each defaulting as a fresh
// record does.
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

#pragma once
// The "skills" text of the death report: each skill's name immediately followed by its level,
// joined with "," in list order ("max_hp2,nearby_lightning3").
#include <string>
#include <vector>

#include "skills/Skill.h"

namespace minicade {

std::string deathReportSkills(const std::vector<Skill>& skills);

}  // namespace minicade

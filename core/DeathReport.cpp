/*
 * Puts the comma before each entry but the first, so an empty list gives an empty string.
 */
#include "core/DeathReport.h"

namespace minicade {

std::string deathReportSkills(const std::vector<Skill>& skills) {
    std::string text;
    for (const Skill& s : skills) {
        if (!text.empty()) text += ',';
        text += s.skillName + std::to_string(s.skillLevel);
    }
    return text;
}

}  // namespace minicade

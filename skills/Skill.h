#pragma once
// One learnt skill: a passive stat bonus, the lightning strike or a weapon. Readers look skills
// up by `skillName` whenever they need a stat, so the record holds data only.
#include <functional>
#include <string>
#include <tuple>

#include "platform/services/Json.h"

namespace minicade {

struct Skill {
    std::string skillName;
    // When not empty it replaces the generated description.
    std::string _skillDescription;
    int skillLevel = 1;
    // True: every copy in the list adds to the total; false: one entry, replaced by the next level.
    bool canOverlap = true;
    int skillPrice = 0;
    float skillDamage = 0;
    int skillRange = 0;
    int skillSpeed = 0;
    int skillCoolDown = 0;
    int skillDuration = 0;
    float genWeight = 1;
    std::string skillIconPath;
    bool isTalent = false;
    // Run once when the skill is chosen; never written to a file.
    std::function<void()> callbackAfterLearn;

    // The name from the text table; a levelled (non-overlapping) skill adds its level: "符文 2级".
    std::string skillDisplayName() const;
    // `_skillDescription` when set, else the level text of a levelled skill, else the id's
    // description text with this record's numbers, else the display name.
    std::string skillDescription() const;
    // "Attack Speed: +0.2 level 1", as the HUD's skill list shows it.
    std::string ToString() const;

    static constexpr auto jsonFields() {
        return std::tuple{
            jsonField("skillName", &Skill::skillName),
            jsonField("_skillDescription", &Skill::_skillDescription),
            jsonField("skillLevel", &Skill::skillLevel),
            jsonField("canOverlap", &Skill::canOverlap),
            jsonField("skillPrice", &Skill::skillPrice),
            jsonField("skillDamage", &Skill::skillDamage),
            jsonField("skillRange", &Skill::skillRange),
            jsonField("skillSpeed", &Skill::skillSpeed),
            jsonField("skillCoolDown", &Skill::skillCoolDown),
            jsonField("skillDuration", &Skill::skillDuration),
            jsonField("genWeight", &Skill::genWeight),
            jsonField("skillIconPath", &Skill::skillIconPath),
            jsonField("isTalent", &Skill::isTalent),
        };
    }
};

}  // namespace minicade

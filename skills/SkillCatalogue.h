#pragma once
// Every skill id the arena knows: what it does, and the record the level-up choice offers.
#include <string_view>
#include <vector>

#include "skills/Skill.h"

namespace minicade {

struct SkillCatalogueEntry {
    std::string_view id;
    // What a learnt entry changes, for developers (the player sees the text table's texts).
    std::string_view effect;
    // Drawn by the level-up choice; the others are read by stat formulas only.
    bool offered = false;
    bool isWeapon = false;
    // Every copy adds to the total; otherwise one entry per id, replaced by the next level.
    bool stackable = true;
    // Highest level a levelled skill reaches; 1 for the rest.
    int maxLevel = 1;
    // The offered record's `skillDamage`, `skillCoolDown`, `genWeight` and `skillIconPath`.
    float value = 0;
    int coolDown = 0;
    float genWeight = 1;
    std::string_view iconName;

    // A fresh level-1 record with this entry's values (no callback).
    Skill newSkill() const;
};

// The catalogue in offer order: the fifteen offered ids first, then the stat-only ids.
const std::vector<SkillCatalogueEntry>& skillCatalogue();

// The entry of `id`, or null for an id the catalogue does not know.
const SkillCatalogueEntry* findCatalogueEntry(std::string_view id);

}  // namespace minicade

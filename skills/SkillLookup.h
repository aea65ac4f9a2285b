#pragma once
// How every reader gets a stat from a fighter's skill list. Stats are read at every use, never
// cached, so a skill takes effect on the next read after it is learnt. Ids compare exactly.
#include <optional>
#include <string_view>
#include <vector>

#include "skills/Skill.h"

namespace minicade {

// Toward zero, with NaN read as 0 and values beyond int's range held at its ends.
int truncateTowardZero(double value);

// a + b held within int's range instead of overflowing.
int saturatingSum(int a, int b);

// Sum of `skillDamage` over every entry of `id`, in list order.
float skillTotal(const std::vector<Skill>& skills, std::string_view id);

// The same sum for readers that need whole numbers ("attack_value", "max_hp",
// "hp_stealth_for_crit"): each entry is truncated toward zero before it is added, so two entries
// of 2.7 give 4. The sum is held within int's range.
int skillWholeTotal(const std::vector<Skill>& skills, std::string_view id);

// Level of the first entry of `id`; nothing when the list has none.
std::optional<int> skillLevel(const std::vector<Skill>& skills, std::string_view id);

// The first entry of `id` (a levelled skill's one entry), or null.
const Skill* findSkill(const std::vector<Skill>& skills, std::string_view id);

// How many entries `id` has (a stackable skill learnt n times has n).
int skillCount(const std::vector<Skill>& skills, std::string_view id);

// What the "hp_regen" entries heal and how often.
struct Regeneration {
    // Seconds, from the last entry read.
    int interval = 0;
    float amount = 0;
};
// Reads "hp_regen" entries in list order, adding their values and taking the interval from
// each, and stops after the first entry that does not overlap. Nothing without an entry.
std::optional<Regeneration> regeneration(const std::vector<Skill>& skills);

}  // namespace minicade

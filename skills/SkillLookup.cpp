/*
 * Reads stats out of a plain list of skill records. Each query walks the list from the front and
 * keeps no state, so its cost grows with the list and its answer matches the list at that moment.
 * The whole-number readers go through truncateTowardZero and clamp their sums, which keeps large
 * values from overflowing an int.
 */
#include "skills/SkillLookup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace minicade {

namespace {
constexpr auto kIntMin = std::numeric_limits<int>::min();
constexpr auto kIntMax = std::numeric_limits<int>::max();
}  // namespace

int truncateTowardZero(double value) {
    if (std::isnan(value)) return 0;
    double whole = std::trunc(value);
    // The ends are handled before the cast because converting a double outside int's range is
    // undefined behaviour. Infinities are caught here too. A value such as -2.7 passes through as
    // -2.
    if (whole <= kIntMin) return kIntMin;
    if (whole >= kIntMax) return kIntMax;
    return static_cast<int>(whole);
}

int saturatingSum(int a, int b) {
    // Added as long long, where two ints cannot overflow: 2147483647 + 1 gives 2147483648, which
    // is then held at 2147483647.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, kIntMin, kIntMax));
}

float skillTotal(const std::vector<Skill>& skills, std::string_view id) {
    float total = 0;
    for (const auto& skill : skills) {
        if (skill.skillName == id) total += skill.skillDamage;
    }
    return total;
}

int skillWholeTotal(const std::vector<Skill>& skills, std::string_view id) {
    long long total = 0;
    for (const auto& skill : skills) {
        if (skill.skillName != id) continue;
        total += truncateTowardZero(skill.skillDamage);
        // Clamped after each entry, so order matters at the limits: once held at the maximum, a
        // later -5 is taken off the maximum and not off the true sum.
        total = std::clamp<long long>(total, kIntMin, kIntMax);
    }
    return static_cast<int>(total);
}

// The pointer leads into the caller's vector and is invalid once that vector reallocates or the
// entry is removed.
const Skill* findSkill(const std::vector<Skill>& skills, std::string_view id) {
    auto found = std::find_if(skills.begin(), skills.end(),
                              [id](const Skill& skill) { return skill.skillName == id; });
    return found == skills.end() ? nullptr : &*found;
}

std::optional<int> skillLevel(const std::vector<Skill>& skills, std::string_view id) {
    if (const Skill* skill = findSkill(skills, id)) return skill->skillLevel;
    return std::nullopt;
}

int skillCount(const std::vector<Skill>& skills, std::string_view id) {
    auto named = [id](const Skill& skill) { return skill.skillName == id; };
    return static_cast<int>(std::count_if(skills.begin(), skills.end(), named));
}

std::optional<Regeneration> regeneration(const std::vector<Skill>& skills) {
    std::optional<Regeneration> regen;
    for (const auto& skill : skills) {
        if (skill.skillName != "hp_regen") continue;
        if (!regen) regen.emplace();
        // The interval is overwritten while the amount grows: entries of 1 every 10 and 2 every 5
        // give 3 every 5.
        regen->interval = skill.skillCoolDown;
        regen->amount += skill.skillDamage;
        if (!skill.canOverlap) break;
    }
    return regen;
}

}  // namespace minicade

/*
 * Turns a skill record into the texts a player sees: its name, its description and its line in the
 * skill list. Nothing is cached, so each call reflects the record's current fields and the current
 * language. The description tries its sources from the most specific to the most general, and each
 * helper signals "not mine" with an empty optional so that the next one gets its turn.
 */
#include "skills/Skill.h"

#include <string_view>

#include "platform/Text.h"
#include "skills/DisplayNumber.h"
#include "skills/LevelDescriptions.h"
#include "skills/TranslateManager.h"

namespace minicade {

namespace {
// What fills "{0}" in an id's "<id>_description" text.
enum class Argument { Value, Percent };

struct DescribedStat {
    std::string_view id;
    Argument argument;
};

// "hp_regen" is described apart: it shows its interval as well.
constexpr DescribedStat kDescribedStats[] = {
    {"parallel_bullets_count", Argument::Value}, {"penetration", Argument::Value},
    {"hp_stealth_for_crit", Argument::Value},    {"move_speed_percent", Argument::Percent},
    {"bullet_size", Argument::Percent},          {"max_hp", Argument::Value},
    {"attack_value", Argument::Value},           {"attack_speed", Argument::Percent},
};

std::optional<std::string> statDescription(const Skill& skill) {
    if (skill.skillName == "hp_regen") {
        // The argument order must match the text, where {0} is the interval and {1} the amount: a
        // cooldown of 10 and a value of 1 read "每10秒回复1点生命".
        return TranslateManager::t("hp_regen_description", skill.skillCoolDown, skill.skillDamage);
    }
    for (const auto& stat : kDescribedStats) {
        if (stat.id != skill.skillName) continue;
        double value = skill.skillDamage;
        // The texts carry the "%" sign themselves, so only the fraction is scaled. 0.3f becomes
        // about 30.000001 here, and displayNumber inside t rounds that to "30".
        if (stat.argument == Argument::Percent) value *= 100;
        return TranslateManager::t(skill.skillName + "_description", value);
    }
    return std::nullopt;
}

// "attack_speed" → "Attack Speed" (ASCII letters only, whatever the locale). Empty parts, from
// a doubled or an outer "_", are left out.
std::string titleCase(std::string_view id) {
    std::string out;
    for (auto part : split(id, '_')) {
        // Also protects front() and substr(1) below, which need at least one character.
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        char first = part.front();
        out += (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
        out.append(part.substr(1));
    }
    return out;
}
}  // namespace

std::string Skill::skillDisplayName() const {
    std::string name = TranslateManager::t(skillName);
    if (canOverlap) return name;
    return name + format(" {0}级", skillLevel);
}

std::string Skill::skillDescription() const {
    if (!_skillDescription.empty()) return _skillDescription;
    // A levelled skill whose level is outside 1 to 8 gets no text here, has no entry in
    // kDescribedStats either, and ends up with its display name.
    if (auto text = levelDescription(skillName, skillLevel)) return *text;
    if (auto text = statDescription(*this)) return *text;
    return skillDisplayName();
}

std::string Skill::ToString() const {
    return format("{0}: +{1} level {2}", titleCase(skillName), displayNumber(skillDamage),
                  skillLevel);
}

}  // namespace minicade

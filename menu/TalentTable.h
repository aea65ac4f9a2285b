#pragma once
// What the training room sells: five levels of three talents, each level with its price in coins,
// the value it stores in the talent's skillDamage (replacing the level before) and its icon.
#include <optional>
#include <string_view>

namespace minicade {

struct TalentLevel {
    int price = 0;
    float value = 0;
    std::string_view icon;
};

inline constexpr int kTalentMaxLevel = 5;

// The level of a talent, or nullopt beyond level 5 and for a name the table does not hold.
std::optional<TalentLevel> talentLevel(std::string_view skillName, int level);
// The icon sprite of a talent, or "" for a name the table does not hold.
std::string_view talentIcon(std::string_view skillName);

}  // namespace minicade

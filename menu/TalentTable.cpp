/*
 * Holds the talent prices, values and icons as a constant table and looks them up by exact skill
 * name. Both public functions go through findRow and report an unknown name with an empty result.
 * The icon views refer to string literals, so they stay valid after the call.
 */
#include "menu/TalentTable.h"

#include <array>

namespace minicade {

namespace {

struct TalentRow {
    std::string_view skillName;
    std::string_view icon;
    std::array<int, kTalentMaxLevel> prices;
    std::array<float, kTalentMaxLevel> values;
};

constexpr std::array<TalentRow, 3> kTalents{{
    {"max_hp", "icons_6", {50, 100, 200, 400, 800}, {2, 4, 6, 8, 10}},
    {"attack_speed", "icons_35", {20, 40, 80, 160, 320}, {0.02f, 0.04f, 0.06f, 0.08f, 0.1f}},
    {"move_speed_percent", "icons_94", {30, 60, 120, 240, 480}, {0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},
}};

const TalentRow* findRow(std::string_view skillName) {
    for (const auto& row : kTalents)
        if (row.skillName == skillName) return &row;
    return nullptr;
}

}  // namespace

std::optional<TalentLevel> talentLevel(std::string_view skillName, int level) {
    const TalentRow* row = findRow(skillName);
    // The range test must come before the subtraction: level 0 would turn into a huge index. For
    // "attack_speed", level 3 reads index 2, a price of 80 and a value of 0.06.
    if (!row || level < 1 || level > kTalentMaxLevel) return std::nullopt;
    auto i = static_cast<size_t>(level - 1);
    return TalentLevel{row->prices[i], row->values[i], row->icon};
}

std::string_view talentIcon(std::string_view skillName) {
    const TalentRow* row = findRow(skillName);
    return row ? row->icon : std::string_view{};
}

}  // namespace minicade

#pragma once
// What each level of a levelled skill (the weapons and the lightning) adds, as the level-up
// choice describes it.
#include <optional>
#include <string>
#include <string_view>

namespace minicade {

constexpr int kMaxSkillLevel = 8;

// The text of `level` of the skill `id`; nothing for other ids and for levels outside 1 to 8.
std::optional<std::string> levelDescription(std::string_view id, int level);

}  // namespace minicade

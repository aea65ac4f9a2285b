/*
 * Builds the text a player reads for one level of a levelled skill. A constant table holds, per
 * skill id, eight level texts of up to three pieces; levelDescription checks the level, finds the
 * id by a linear scan and passes that level's text to joinPieces, which looks up each key through
 * TranslateManager at call time. The wording therefore follows the current language, while amounts
 * such as "+20%" are literals here and must be kept in step with the skills' real effects by hand.
 */
#include "skills/LevelDescriptions.h"

#include <array>

#include "skills/TranslateManager.h"

namespace minicade {

namespace {
// One piece of a level text: the table text of `key` followed by `suffix` as it stands.
struct Piece {
    std::string_view key;
    // Carries its own sign, unit and, when another piece follows, the ", " separator, because
    // joinPieces adds nothing between pieces.
    std::string_view suffix;
};
// Up to three pieces; unused ones have an empty key.
using LevelText = std::array<Piece, 3>;

struct SkillLevels {
    std::string_view id;
    // Index 0 is level 1. A row with fewer than eight texts still compiles: the remaining levels
    // are value-initialised, and such a level would read as an empty string, not as "no text".
    std::array<LevelText, kMaxSkillLevel> levels;
};

// The orbiting orb's levels 5 and 8 read "+1" like its level 2: each of them adds one orb.
const SkillLevels kLevelTexts[] = {
    {"amulet",
     {{{{{"AMULET_LEVEL_1_DESCRIPTION", ""}}},
       {{{"AMULET_PROJECTILE_AMOUNT", "+1"}}},
       {{{"AMULET_ATTACK_SPEED", "+20%"}}},
       {{{"AMULET_DAMAGE", "+5"}}},
       {{{"AMULET_PENETRATION", "+1"}}},
       {{{"AMULET_PROJECTILE_AMOUNT", "+1"}}},
       {{{"AMULET_DAMAGE", "+5"}}},
       {{{"AMULET_PROJECTILE_AMOUNT", "+1"}}}}}},
    {"throwing_gossip",
     {{{{{"THROWING_GOSSIP_LEVEL_1_DESCRIPTION", ""}}},
       {{{"THROWING_GOSSIP_BULLET_SPEED", "+20%, "}, {"SHOOT_DISTANCE", "+20%"}}},
       {{{"THROWING_GOSSIP_DAMAGE", "+4"}}},
       {{{"THROWING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"THROWING_GOSSIP_BULLET_SPEED", "+20%, "},
         {"SHOOT_DISTANCE", "+20%, "},
         {"THROWING_GOSSIP_ATTACK_SPEED", "+20%"}}},
       {{{"THROWING_GOSSIP_DAMAGE", "+8"}}},
       {{{"THROWING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"THROWING_GOSSIP_DAMAGE", "+10, "}, {"THROWING_GOSSIP_ATTACK_SPEED", "+20%"}}}}}},
    {"rotating_gossip",
     {{{{{"ROTATING_GOSSIP_LEVEL_1_DESCRIPTION", ""}}},
       {{{"THROWING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"ROTATING_GOSSIP_ROTATE_SPEED", "+10%, "}, {"ATTACK_RANGE", "+20%"}}},
       {{{"DAMAGE", "+2"}}},
       {{{"THROWING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"ROTATING_GOSSIP_ROTATE_SPEED", "+10%, "}, {"ATTACK_RANGE", "+20%"}}},
       {{{"DAMAGE", "+3"}}},
       {{{"THROWING_PROJECTILE_AMOUNT", "+1"}}}}}},
    {"sword",
     {{{{{"BAILOU_SWORD_LEVEL_1_DESCRIPTION", ""}}},
       {{{"BAILOU_SWORD_PROJECTILE_AMOUNT", "+1"}}},
       {{{"BAILOU_SWORD_SIZE", "+30%"}}},
       {{{"DAMAGE", "+5"}}},
       {{{"attack_speed", "+30%"}}},
       {{{"BAILOU_SWORD_PROJECTILE_AMOUNT", "+1"}}},
       {{{"BAILOU_SWORD_SIZE", "+30%"}}},
       {{{"DAMAGE", "+10, "}, {"attack_speed", "+10%"}}}}}},
    {"nearby_lightning",
     {{{{{"NEARBY_LIGHTNING_LEVEL_1_DESCRIPTION", ""}}},
       {{{"NEARBY_LIGHTNING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"SIZE", "+30%"}}},
       {{{"DAMAGE", "+10"}}},
       {{{"attack_speed", "+30%"}}},
       {{{"NEARBY_LIGHTNING_PROJECTILE_AMOUNT", "+1"}}},
       {{{"DAMAGE", "+10"}}},
       {{{"NEARBY_LIGHTNING_PROJECTILE_AMOUNT", "+1"}}}}}},
    {"icepick_gun",
     {{{{{"ICEPICK_GUN_LEVEL_1_DESCRIPTION", ""}}},
       {{{"ICEPICK_GUN_PROJECTILE_AMOUNT", "+1"}}},
       {{{"ICEPICK_GUN_PENETRATION", "+1"}}},
       {{{"ICEPICK_GUN_PROJECTILE_AMOUNT", "+1"}}},
       {{{"DAMAGE", "+2"}}},
       {{{"ICEPICK_GUN_PROJECTILE_AMOUNT", "+1"}}},
       {{{"DAMAGE", "+5"}}},
       {{{"ICEPICK_GUN_PROJECTILE_AMOUNT", "+1, "}, {"attack_speed", "+30%"}}}}}},
};

// For "throwing_gossip" level 2 the pieces give "阴阳玉速度" + "+20%, " + "射程" + "+20%", so the result
// is "阴阳玉速度+20%, 射程+20%".
std::string joinPieces(const LevelText& text) {
    std::string out;
    for (const auto& piece : text) {
        // The first empty key ends the text, so pieces must be filled from the front; one placed
        // after a gap would not be shown.
        if (piece.key.empty()) break;
        out += TranslateManager::t(piece.key);
        out += piece.suffix;
    }
    return out;
}
}  // namespace

std::optional<std::string> levelDescription(std::string_view id, int level) {
    // Must come before the lookup, since the level becomes an unchecked array index: level 8 reads
    // index 7, while level 0 or 9 would read outside the array.
    if (level < 1 || level > kMaxSkillLevel) return std::nullopt;
    for (const auto& skill : kLevelTexts) {
        if (skill.id == id) return joinPieces(skill.levels[static_cast<size_t>(level - 1)]);
    }
    return std::nullopt;
}

}  // namespace minicade

/*
 * Looks up player-facing texts by key and fills in their arguments. The template t in the header
 * turns its arguments into strings and calls tArgs, which scans the table of the current language
 * and formats the first match. The same table also feeds the list of characters a font asset must
 * contain, logged at the first lookup.
 */
#include "skills/TranslateManager.h"

#include "platform/Log.h"

namespace minicade {

namespace {
// The "cn" texts in table order; the font string follows this order.
constexpr TextEntry kChineseTexts[] = {
    {"DAMAGE", "伤害"},
    {"SIZE", "大小"},
    {"ATTACK_RANGE", "攻击范围"},
    {"nearby_lightning", "落雷"},
    {"attack_speed", "攻击速度"},
    {"attack_speed_description", "所有武器攻击速度+{0}%"},
    {"attack_value", "攻击力"},
    {"attack_value_description", "所有武器攻击力+{0}"},
    {"parallel_bullets_count", "多重子弹"},
    {"parallel_bullets_count_description", "所有武器子弹数量+{0}"},
    {"penetration", "攻击穿透"},
    {"penetration_description", "攻击穿透+{0}"},
    {"max_hp", "最大生命"},
    {"max_hp_description", "最大生命+{0}"},
    {"hp_regen", "生命回复"},
    {"hp_regen_description", "每{0}秒回复{1}点生命"},
    {"hp_stealth_for_crit", "暴击吸取生命"},
    {"hp_stealth_for_crit_description", "暴击时吸取生命{0}点"},
    {"move_speed_percent", "移动速度"},
    {"move_speed_percent_description", "移动速度+{0}%"},
    {"bullet_size", "子弹大小"},
    {"bullet_size_description", "子弹大小+{0}%"},
    {"amulet", "符文"},
    {"throwing_gossip", "回旋阴阳玉"},
    {"sword", "白楼剑"},
    {"rotating_gossip", "转阴阳"},
    {"icepick_gun", "冰箭"},
    {"AMULET_LEVEL_1_DESCRIPTION", "向附近的敌人发射符文"},
    {"AMULET_PROJECTILE_AMOUNT", "符文数量"},
    {"AMULET_ATTACK_SPEED", "符文发射速度"},
    {"AMULET_DAMAGE", "符文伤害"},
    {"AMULET_PENETRATION", "符文穿透"},
    {"THROWING_GOSSIP_LEVEL_1_DESCRIPTION", "向附近的敌人发射回旋阴阳玉"},
    {"THROWING_GOSSIP_BULLET_SPEED", "阴阳玉速度"},
    {"SHOOT_DISTANCE", "射程"},
    {"THROWING_GOSSIP_ATTACK_SPEED", "阴阳玉发射速度"},
    {"THROWING_GOSSIP_DAMAGE", "阴阳玉伤害"},
    {"THROWING_PROJECTILE_AMOUNT", "阴阳玉数量"},
    {"ROTATING_GOSSIP_LEVEL_1_DESCRIPTION", "围绕自己旋转的阴阳玉"},
    {"ROTATING_GOSSIP_ROTATE_SPEED", "旋转速度"},
    {"BAILOU_SWORD_LEVEL_1_DESCRIPTION", "使用白楼剑发动剑气攻击"},
    {"BAILOU_SWORD_PROJECTILE_AMOUNT", "剑气数量"},
    {"BAILOU_SWORD_SIZE", "剑气范围"},
    {"NEARBY_LIGHTNING_LEVEL_1_DESCRIPTION", "向附近的敌人发动落雷"},
    {"NEARBY_LIGHTNING_PROJECTILE_AMOUNT", "落雷数量"},
    {"ICEPICK_GUN_LEVEL_1_DESCRIPTION", "向附近的敌人发射冰箭，造成伤害并减速"},
    {"ICEPICK_GUN_PROJECTILE_AMOUNT", "冰箭数量"},
    {"ICEPICK_GUN_PENETRATION", "冰箭穿透"},
};
}  // namespace

// Returns a view of static data, so the span stays valid after the call. With a language that has
// no table, each lookup falls through to returning its id.
std::span<const TextEntry> TranslateManager::table(std::string_view language) {
    if (language == "cn") return kChineseTexts;
    return {};
}

std::string TranslateManager::tArgs(std::string_view id, const std::vector<std::string>& args) {
    logFontCharactersOnce();
    for (const auto& entry : table(lang)) {
        // With id "attack_value_description" and the argument "2" this gives "所有武器攻击力+2".
        if (entry.key == id) return formatArgs(entry.text, args);
    }
    // A missing key shows up on screen as the key itself, which keeps the game running and makes
    // the gap easy to spot.
    return std::string(id);
}

std::string TranslateManager::concatDictValsForFontAsset(std::span<const TextEntry> texts) {
    // The prefix supplies characters that reach the screen without being in a table text, such as
    // the digits of arguments and the "级" that Skill's display name appends. Characters are not
    // made unique: one used in several texts appears several times.
    std::string characters(kFontAssetPrefix);
    for (const auto& entry : texts) characters += entry.text;
    return characters;
}

// The font string is a tool for whoever builds the font asset. Written at every lookup it would
// flood the log on each HUD refresh, so it is written once per run, at the first lookup.
void TranslateManager::logFontCharactersOnce() {
    static bool logged = false;
    if (logged) return;
    // Set before the text is built, so a lookup made while logging would return at once instead of
    // recursing. The table is that of the language set at this moment; changing `lang` later logs
    // nothing more.
    logged = true;
    Log::info("Font asset characters: {0}", concatDictValsForFontAsset(table(lang)));
}

}  // namespace minicade

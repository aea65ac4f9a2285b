/*
 * Holds the list of known skills and makes fresh records from it. Three small builders set the
 * defaults that stats, weapons and formula-only ids share, buildCatalogue lists the entries in
 * offer order, and skillCatalogue builds that list on first use and keeps it for the rest of the
 * run. Lookups return pointers into this one list, while newSkill copies an entry's values into an
 * independent record that the caller may change.
 */
#include "skills/SkillCatalogue.h"

#include <algorithm>

#include "skills/LevelDescriptions.h"

namespace minicade {

namespace {
// The views are stored, not copied, so arguments must outlive the catalogue; the string literals
// below do.
SkillCatalogueEntry stat(std::string_view id, float value, std::string_view icon,
                         std::string_view effect, float genWeight = 1, int coolDown = 0) {
    return {.id = id, .effect = effect, .offered = true, .value = value, .coolDown = coolDown,
            .genWeight = genWeight, .iconName = icon};
}

// Value and cooldown stay 0, so a weapon's new record has no damage or interval of its own. Not
// being stackable makes the display name show the level.
SkillCatalogueEntry weapon(std::string_view id, std::string_view icon, std::string_view effect) {
    return {.id = id, .effect = effect, .offered = true, .isWeapon = true, .stackable = false,
            .maxLevel = kMaxSkillLevel, .iconName = icon};
}

// Never offered, so never drawn: weight 0 keeps them out of a draw even if one is listed by
// mistake. No icon: they have no place in the skill icon row.
SkillCatalogueEntry formulaOnly(std::string_view id, std::string_view effect,
                                bool stackable = true) {
    return {.id = id, .effect = effect, .stackable = stackable, .genWeight = 0, .iconName = {}};
}

std::vector<SkillCatalogueEntry> buildCatalogue() {
    // Starts as a stat with value 5 and cooldown 5, then is made levelled like a weapon.
    // `isWeapon` stays false, so code that needs every levelled skill must test `stackable` or
    // `maxLevel` instead.
    SkillCatalogueEntry lightning = stat("nearby_lightning", 5, "icons_8",
                                         "lightning strikes on nearby enemies", 1, 5);
    lightning.stackable = false;
    lightning.maxLevel = kMaxSkillLevel;
    return {
        stat("attack_speed", 0.2f, "icons_35", "cooldown / (1 + total + weapon bonus)"),
        stat("attack_value", 2, "strength", "flat damage + total (each entry truncated)"),
        stat("parallel_bullets_count", 1, "icons_27", "projectiles per shot + total", 0.3f),
        stat("penetration", 1, "icons_26", "projectile penetration + total"),
        stat("max_hp", 5, "icons_6", "maximum hit points + total (each entry truncated)"),
        stat("hp_regen", 1, "icons_28", "heals the total every interval", 0.4f, 10),
        stat("hp_stealth_for_crit", 1, "icons_4", "each critical hit heals by each entry's value"),
        stat("move_speed_percent", 0.3f, "icons_94", "speed x (1 + total)"),
        stat("bullet_size", 0.3f, "icons_1", "projectile size x (1 + total)"),
        lightning,
        weapon("amulet", "oha1", "rune weapon"),
        weapon("throwing_gossip", "saelin_orb_1", "thrown orb weapon"),
        weapon("rotating_gossip", "saelin_orb_2", "orbiting orb weapon"),
        weapon("sword", "spr_wep_steel_rapier_1", "sword wave weapon"),
        weapon("icepick_gun", "IcePick_64x16_11", "ice arrow weapon"),
        formulaOnly("attack_percent", "damage x (1 + total)"),
        formulaOnly("critical_percent", "critical chance + total"),
        formulaOnly("max_hp_percent", "maximum hit points x (1 + total)"),
        formulaOnly("increase_bullet_size_after_hit_enemy", "size grows with the hit streak", false),
    };
}
}  // namespace

// The id and icon views become owned strings, so the record does not depend on the catalogue.
// Fields not set here, such as level 1 and price 0, keep the defaults of Skill.
Skill SkillCatalogueEntry::newSkill() const {
    Skill skill;
    skill.skillName = std::string(id);
    skill.canOverlap = stackable;
    skill.skillDamage = value;
    skill.skillCoolDown = coolDown;
    skill.genWeight = genWeight;
    skill.skillIconPath = std::string(iconName);
    return skill;
}

const std::vector<SkillCatalogueEntry>& skillCatalogue() {
    // Initialised once, at the first call, and constant afterwards, so references and entry
    // pointers taken from it stay valid while the program runs.
    static const std::vector<SkillCatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

const SkillCatalogueEntry* findCatalogueEntry(std::string_view id) {
    const auto& catalogue = skillCatalogue();
    auto found = std::find_if(catalogue.begin(), catalogue.end(),
                              [id](const SkillCatalogueEntry& entry) { return entry.id == id; });
    return found == catalogue.end() ? nullptr : &*found;
}

}  // namespace minicade

/*
 * Checks the functions that read a list of skills by id, then the catalogue that new skills are
 * made from and the texts of their levels. The lookups work on plain vectors built with the
 * `skill` fixture, and entry order matters: level and regeneration depend on which entry comes
 * first. The catalogue is compared by position, the offered skills at the front and the others
 * after them. The last test goes through the catalogue itself, so a new levelled skill is covered
 * as soon as it is added.
 */
#include <gtest/gtest.h>

#include "tests/skills/SkillFixtures.h"

#include <limits>
#include <string>
#include <vector>

#include "skills/LevelDescriptions.h"
#include "skills/SkillCatalogue.h"
#include "skills/SkillLookup.h"
#include "skills/TranslateManager.h"

using namespace minicade;

namespace {

using testsupport::skill;

TEST(SkillLookup, TotalsAddEveryEntryOfTheId) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Skill> skills{
        skill("attack_speed", 0.2f), skill("max_hp", 20.7f),       skill("attack_speed", 0.2f),
        skill("attack_value", 2.7f), skill("attack_speed", 0.2f),  skill("attack_value", 2.7f),
        skill("penetration", -1.5f), skill("critical_percent", nan), skill("big", 3e9f),
        skill("big", 3e9f),
    };
    // Three copies of a stackable skill count three times: 1 + total = 1.6.
    EXPECT_FLOAT_EQ(1 + skillTotal(skills, "attack_speed"), 1.6f);
    // The float total keeps fractions, 2.7 + 2.7 = 5.4, while the whole total of the same entries
    // below is 4.
    EXPECT_FLOAT_EQ(skillTotal(skills, "attack_value"), 5.4f);
    EXPECT_EQ(skillTotal(skills, "Attack_Speed"), 0.f);  // ids compare exactly
    EXPECT_EQ(skillTotal({}, "attack_speed"), 0.f);

    struct Case {
        const char* id;
        int whole;
    };
    // Each 3e9 is beyond the int range and is cut to the largest int; adding the second must then
    // stay at that limit instead of overflowing. A NaN value counts as 0, so one bad entry does
    // not spoil a total.
    const Case cases[] = {
        {"attack_value", 4},  // each 2.7 truncates to 2 before adding
        {"max_hp", 20},
        {"penetration", -1},  // toward zero
        {"critical_percent", 0},
        {"big", std::numeric_limits<int>::max()},
        {"absent", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(skillWholeTotal(skills, c.id), c.whole);
    }
    // Counts entries, not levels or values.
    EXPECT_EQ(skillCount(skills, "attack_speed"), 3);
    EXPECT_EQ(skillCount(skills, "absent"), 0);
}

TEST(SkillLookup, LevelIsTheFirstEntrysLevel) {
    const std::vector<Skill> skills{skill("max_hp", 6, 3, false), skill("amulet", 0, 4, false),
                                    skill("max_hp", 5, 2, false)};
    // Two entries share this id, with levels 3 and 2; the first one wins, neither the highest nor
    // the sum being asked for.
    EXPECT_EQ(skillLevel(skills, "max_hp"), 3);
    EXPECT_EQ(skillLevel(skills, "amulet"), 4);
    // An absent skill gives an empty optional, which callers can tell apart from a level of 0.
    EXPECT_EQ(skillLevel(skills, "sword"), std::nullopt);
    // The result points at the element in the vector itself, not at a copy, so it lasts only as
    // long as the vector is neither changed nor destroyed.
    EXPECT_EQ(findSkill(skills, "max_hp"), &skills[0]);
    EXPECT_EQ(findSkill(skills, "sword"), nullptr);
}

TEST(SkillLookup, RegenerationStopsAfterTheFirstEntryThatDoesNotOverlap) {
    struct Case {
        const char* what;
        std::vector<Skill> skills;
        std::optional<Regeneration> expected;
    };
    // An entry's value is the amount and its cool-down the interval; `Regeneration` lists the
    // interval first. In the second row the amounts 1 and 2 add up to 3 and the last interval, 5,
    // replaces 10. In the third row the first entry does not overlap, so reading ends with
    // interval 8 and amount 1, and the entry after it is ignored.
    const Case cases[] = {
        {"none", {skill("max_hp", 5)}, std::nullopt},
        {"overlapping add up, last interval counts",
         {skill("hp_regen", 1, 1, true, 10), skill("max_hp", 5), skill("hp_regen", 2, 1, true, 5)},
         Regeneration{5, 3}},
        {"a non-overlapping entry ends the read",
         {skill("hp_regen", 1, 1, false, 8), skill("hp_regen", 2, 1, true, 4)}, Regeneration{8, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto regen = regeneration(c.skills);
        // Presence is compared first and ends the test on a mismatch, so past the `continue` both
        // optionals hold a value and can be dereferenced.
        ASSERT_EQ(regen.has_value(), c.expected.has_value());
        if (!regen) continue;
        EXPECT_EQ(regen->interval, c.expected->interval);
        EXPECT_FLOAT_EQ(regen->amount, c.expected->amount);
    }
}

TEST(SkillLookup, TruncationTowardZeroIsRangeChecked) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    // Converting a NaN or an out-of-range double to int is undefined behaviour in C++, so the
    // function has to test the value before the cast: NaN becomes 0, and 1e12 or infinity becomes
    // the nearest int limit.
    const std::pair<double, int> cases[] = {{2.9, 2}, {-2.9, -2}, {0.5, 0}, {nan, 0},
                                            {inf, max}, {-inf, min}, {1e12, max}, {-1e12, min}};
    for (auto [value, whole] : cases) EXPECT_EQ(truncateTowardZero(value), whole) << value;
}

TEST(SkillCatalogue, OffersTheFifteenSkillsInOrderWithTheirValues) {
    struct Case {
        const char* id;
        float value;
        int coolDown;
        float genWeight;
        bool stackable;
        bool weapon;
        const char* icon;
    };
    // Row order is part of the check, since row i is compared with catalogue entry i.
    // "nearby_lightning" is neither stackable nor a weapon, which shows that the level limit
    // follows stacking and not the weapon flag.
    const Case offers[] = {
        {"attack_speed", 0.2f, 0, 1, true, false, "icons_35"},
        {"attack_value", 2, 0, 1, true, false, "strength"},
        {"parallel_bullets_count", 1, 0, 0.3f, true, false, "icons_27"},
        {"penetration", 1, 0, 1, true, false, "icons_26"},
        {"max_hp", 5, 0, 1, true, false, "icons_6"},
        {"hp_regen", 1, 10, 0.4f, true, false, "icons_28"},
        {"hp_stealth_for_crit", 1, 0, 1, true, false, "icons_4"},
        {"move_speed_percent", 0.3f, 0, 1, true, false, "icons_94"},
        {"bullet_size", 0.3f, 0, 1, true, false, "icons_1"},
        {"nearby_lightning", 5, 5, 1, false, false, "icons_8"},
        {"amulet", 0, 0, 1, false, true, "oha1"},
        {"throwing_gossip", 0, 0, 1, false, true, "saelin_orb_1"},
        {"rotating_gossip", 0, 0, 1, false, true, "saelin_orb_2"},
        {"sword", 0, 0, 1, false, true, "spr_wep_steel_rapier_1"},
        {"icepick_gun", 0, 0, 1, false, true, "IcePick_64x16_11"},
    };
    const auto& catalogue = skillCatalogue();
    // An assertion rather than an expectation, because the loop below indexes the catalogue
    // without a bounds check. The size is the 15 offers plus 4 entries that are not offered.
    ASSERT_EQ(catalogue.size(), 19u);
    for (size_t i = 0; i < std::size(offers); ++i) {
        const Case& c = offers[i];
        const SkillCatalogueEntry& entry = catalogue[i];
        SCOPED_TRACE(c.id);
        ASSERT_EQ(entry.id, c.id);
        EXPECT_TRUE(entry.offered);
        EXPECT_EQ(entry.isWeapon, c.weapon);
        // A stackable skill grows by being held several times, so its level stops at 1; the others
        // rise to kMaxSkillLevel.
        EXPECT_EQ(entry.maxLevel, c.stackable ? 1 : kMaxSkillLevel);

        Skill offer = entry.newSkill();
        EXPECT_EQ(offer.skillName, c.id);
        EXPECT_EQ(offer.skillLevel, 1);
        EXPECT_EQ(offer.canOverlap, c.stackable);
        EXPECT_FLOAT_EQ(offer.skillDamage, c.value);
        EXPECT_EQ(offer.skillCoolDown, c.coolDown);
        EXPECT_FLOAT_EQ(offer.genWeight, c.genWeight);
        EXPECT_EQ(offer.skillIconPath, c.icon);
        EXPECT_FALSE(offer.isTalent);
        // Every offer has a name in the text table, so no raw id reaches the choice panel.
        EXPECT_NE(TranslateManager::t(c.id), c.id);
    }
    // The rest of the catalogue has weight 0 as well as the cleared flag, so a pick by weight
    // would not choose these entries either.
    for (size_t i = std::size(offers); i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].id);
        EXPECT_FALSE(catalogue[i].offered);
        EXPECT_EQ(catalogue[i].genWeight, 0.f);
    }
    // Entries that are not offered can still be found by id.
    EXPECT_FALSE(findCatalogueEntry("increase_bullet_size_after_hit_enemy")->stackable);
    EXPECT_TRUE(findCatalogueEntry("max_hp_percent")->stackable);
    EXPECT_EQ(findCatalogueEntry("no_such_skill"), nullptr);
}

// Every key a level text uses must be in the table, or the player would see the raw key.
TEST(SkillCatalogue, EveryLevelOfEveryLevelledSkillHasItsOwnText) {
    for (const auto& entry : skillCatalogue()) {
        if (entry.maxLevel == 1) continue;
        for (int level = 1; level <= entry.maxLevel; ++level) {
            SCOPED_TRACE(std::string(entry.id) + " level " + std::to_string(level));
            auto text = levelDescription(entry.id, level);
            ASSERT_TRUE(text.has_value());
            // A key missing from the text table comes back as itself, and level text keys are
            // upper case, so a capital letter here means a raw key got through. The bytes of
            // Chinese characters in UTF-8 lie outside ASCII and cannot match the range.
            for (char c : *text) EXPECT_FALSE(c >= 'A' && c <= 'Z') << *text;
        }
    }
}

}  // namespace

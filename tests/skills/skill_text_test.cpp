/*
 * Checks the texts a skill shows: its name, description and debug form, the number format used in
 * them, and the table that TranslateManager looks keys up in. Skill texts are built on top of the
 * other two, so a fault in displayNumber or in the table also shows up in the skill cases. The
 * expected strings are written out in Chinese and rely on the language being "cn". That language
 * is static state shared by all the tests here, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "tests/skills/SkillFixtures.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "skills/DisplayNumber.h"
#include "skills/Skill.h"
#include "skills/TranslateManager.h"

using namespace minicade;

namespace {

using testsupport::skill;

// The value is 0 because these texts depend on the level alone, and the skill does not overlap, so
// its name carries the level.
Skill levelled(std::string id, int level) { return skill(std::move(id), 0, level, false); }

TEST(SkillTexts, NamesAndDescriptionsAsThePlayerReadsThem) {
    struct Case {
        Skill skill;
        const char* name;
        const char* description;
    };
    // The description is chosen in steps: a text for that level if there is one, else the stat's
    // template filled with the value, else the display name. So max_hp at level 3 reads +6 from
    // its value, amulet at level 3 has its own text, and amulet at level 9 falls back to its name,
    // level included.
    const Case cases[] = {
        // Percentages of float values, with the float noise rounded away.
        {skill("attack_speed", 0.2f), "攻击速度", "所有武器攻击速度+20%"},
        {skill("move_speed_percent", 0.3f), "移动速度", "移动速度+30%"},
        {skill("bullet_size", 0.07f), "子弹大小", "子弹大小+7%"},
        // Flat values.
        {skill("attack_value", 1.5f), "攻击力", "所有武器攻击力+1.5"},
        {skill("parallel_bullets_count", 1), "多重子弹", "所有武器子弹数量+1"},
        {skill("penetration", 1), "攻击穿透", "攻击穿透+1"},
        {skill("max_hp", 5), "最大生命", "最大生命+5"},
        {skill("hp_stealth_for_crit", 1), "暴击吸取生命", "暴击时吸取生命1点"},
        {skill("hp_regen", 1, 1, true, 10), "生命回复", "每10秒回复1点生命"},
        // A talent does not overlap, so its name carries its level; its text is the stat's.
        {skill("max_hp", 6, 3, false), "最大生命 3级", "最大生命+6"},
        {skill("move_speed_percent", 0.05f, 1, false), "移动速度 1级", "移动速度+5%"},
        // Levelled skills: the level's own text.
        {levelled("amulet", 1), "符文 1级", "向附近的敌人发射符文"},
        {levelled("amulet", 3), "符文 3级", "符文发射速度+20%"},
        {levelled("throwing_gossip", 5), "回旋阴阳玉 5级", "阴阳玉速度+20%, 射程+20%, 阴阳玉发射速度+20%"},
        {levelled("throwing_gossip", 8), "回旋阴阳玉 8级", "阴阳玉伤害+10, 阴阳玉发射速度+20%"},
        {levelled("rotating_gossip", 3), "转阴阳 3级", "旋转速度+10%, 攻击范围+20%"},
        {levelled("rotating_gossip", 5), "转阴阳 5级", "阴阳玉数量+1"},
        {levelled("sword", 8), "白楼剑 8级", "伤害+10, 攻击速度+10%"},
        {skill("nearby_lightning", 5, 1, false, 5), "落雷 1级", "向附近的敌人发动落雷"},
        {levelled("nearby_lightning", 3), "落雷 3级", "大小+30%"},
        {levelled("icepick_gun", 1), "冰箭 1级", "向附近的敌人发射冰箭，造成伤害并减速"},
        {levelled("icepick_gun", 8), "冰箭 8级", "冰箭数量+1, 攻击速度+30%"},
        // Past the level texts, and ids without a text: the display name.
        {levelled("amulet", 9), "符文 9级", "符文 9级"},
        {levelled("sword", 0), "白楼剑 0级", "白楼剑 0级"},
        {skill("attack_percent", 0.5f), "attack_percent", "attack_percent"},
        {skill("no_such_skill", 1, 2, false), "no_such_skill 2级", "no_such_skill 2级"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill.skillName + " level " + std::to_string(c.skill.skillLevel));
        EXPECT_EQ(c.skill.skillDisplayName(), c.name);
        EXPECT_EQ(c.skill.skillDescription(), c.description);
    }
}

TEST(SkillTexts, AnExplicitDescriptionReplacesTheGeneratedOne) {
    Skill s = levelled("amulet", 2);
    s._skillDescription = "训练室天赋";
    EXPECT_EQ(s.skillDescription(), "训练室天赋");
    // An empty string means that no description was set, so clearing it brings the generated level
    // text back.
    s._skillDescription.clear();
    EXPECT_EQ(s.skillDescription(), "符文数量+1");
}

TEST(SkillTexts, TextFormShowsTitleCasedIdValueAndLevel) {
    struct Case {
        Skill skill;
        const char* text;
    };
    // Words are split at underscores and empty pieces are dropped, so "_odd__id_" gives "Odd Id".
    // The value is shown raw, +0.2 and not +20%, and an empty id leaves just the part from the
    // colon on.
    const Case cases[] = {
        {skill("attack_speed", 0.2f), "Attack Speed: +0.2 level 1"},
        {skill("max_hp", 6, 3, false), "Max Hp: +6 level 3"},
        {levelled("amulet", 2), "Amulet: +0 level 2"},
        {skill("increase_bullet_size_after_hit_enemy", 0.5f),
         "Increase Bullet Size After Hit Enemy: +0.5 level 1"},
        {skill("_odd__id_", 1), "Odd Id: +1 level 1"},
        {skill("", 1), ": +1 level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skill.skillName);
        EXPECT_EQ(c.skill.ToString(), c.text);
    }
}

TEST(DisplayNumber, SevenSignificantDigitsAsPlainDecimals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    };
    // Seven digits are enough to hide float noise: 0.3f * 100 lies slightly above 30 and prints as
    // "30". The same rounding costs large numbers their tail, 123456789 becoming 123456800.
    // Exponents are not used even for 1e-7, and negative zero loses its sign.
    const Case cases[] = {
        {0.3f * 100.0f, "30"}, {0.2f, "0.2"},   {0.1 + 0.2, "0.3"},         {2.7f, "2.7"},
        {-2.5, "-2.5"},        {-0.0, "0"},     {1e7, "10000000"},          {123456789, "123456800"},
        {1e-7, "0.0000001"},   {nan, "NaN"},    {inf, "Infinity"},          {-inf, "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(displayNumber(c.value), c.text);
    }
}

TEST(TranslateManager, LooksUpAndFormatsTexts) {
    EXPECT_EQ(TranslateManager::t("DAMAGE"), "伤害");
    // The arguments fill the numbered placeholders, interval first and amount second; 1.0f is
    // written as "1", without a decimal part.
    EXPECT_EQ(TranslateManager::t("hp_regen_description", 10, 1.0f), "每10秒回复1点生命");
    EXPECT_EQ(TranslateManager::t("attack_speed_description", 0.2f * 100.0f), "所有武器攻击速度+20%");
    // Without arguments a placeholder stays as written.
    EXPECT_EQ(TranslateManager::t("max_hp_description"), "最大生命+{0}");
    // A key missing from the table comes back as it is, unformatted even when given arguments.
    EXPECT_EQ(TranslateManager::t("missing_{0}"), "missing_{0}");
    EXPECT_EQ(TranslateManager::t("missing_{0}", 5), "missing_{0}");
    // The empty key follows the rule for missing keys and returns itself.
    EXPECT_EQ(TranslateManager::t(""), "");
}

TEST(TranslateManager, ALanguageWithoutTextsShowsEveryKeyAsItself) {
    TranslateManager::lang = "en";
    // The text is stored and the language put back before anything is checked, so a failure cannot
    // leave "en" set for the tests that follow.
    std::string shown = TranslateManager::t("DAMAGE");
    TranslateManager::lang = "cn";
    EXPECT_EQ(shown, "DAMAGE");
}

TEST(TranslateManager, FontCharactersArePrefixThenEveryTextInTableOrder) {
    // Order matters as well as content, because the font string below is joined in table order;
    // adding a text changes the count and may change the first or last key.
    const auto table = TranslateManager::table("cn");
    ASSERT_EQ(table.size(), 48u);
    EXPECT_EQ(table.front().key, "DAMAGE");
    EXPECT_EQ(table.back().key, "ICEPICK_GUN_PENETRATION");

    std::string font = TranslateManager::concatDictValsForFontAsset(table);
    // The values are joined as they are: placeholders such as {0} stay in, and repeated characters
    // are not removed.
    EXPECT_TRUE(font.starts_with("级0123456789 时停中.继续伤害大小攻击范围落雷攻击速度所有武器攻击速度+{0}%"));
    EXPECT_TRUE(font.ends_with("冰箭数量冰箭穿透"));

    const TextEntry small[] = {{"a", "甲"}, {"b", "乙"}};
    EXPECT_EQ(TranslateManager::concatDictValsForFontAsset(small), "级0123456789 时停中.继续甲乙");
    // With no entries only the fixed prefix is left.
    EXPECT_EQ(TranslateManager::concatDictValsForFontAsset({}), TranslateManager::kFontAssetPrefix);
}

// Runs in a fresh process, so the first lookup of the run is the one inside the check.
TEST(TranslateManagerDeathTest, FontCharactersAreLoggedAtTheFirstLookupOnly) {
    // The "threadsafe" style runs the test binary again for the child. A plain fork would inherit
    // the state of this process, where earlier tests may already have made the first lookup.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report only through its exit code, so the result is turned into 0 or 1. The
    // capture is created before the first lookup, or the line would be missed. A total of one
    // captured line also shows that the missing key and the formatted lookup log nothing.
    EXPECT_EXIT(
        {
            LogCapture capture;
            TranslateManager::t("DAMAGE");
            TranslateManager::t("missing");
            TranslateManager::t("hp_regen_description", 10, 1);
            bool once = capture.count("Font asset characters: 级0123456789 时停中.继续伤害") == 1 &&
                        capture.lines().size() == 1;
            std::exit(once ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

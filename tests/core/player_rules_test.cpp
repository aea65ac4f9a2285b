// The player's pure rules: the lightning numbers by level, the choice of struck enemies and the
// death report's skill list.
#include <gtest/gtest.h>

#include <set>

#include "tests/skills/SkillFixtures.h"
#include "core/DeathReport.h"
#include "core/LightningStrikes.h"
#include "platform/Random.h"

using namespace minicade;

TEST(LightningRule, StrikesDamageSizeAndIntervalFollowTheLevel) {
    struct Case { int level; int count; float damage; float scale; float interval; };
    const float D = 10, C = 3;
    // Level 0 plays as level 1, and 12 as level 8, where growth ends. Between them each level
    // raises one number: the count at 2, 6 and 8, the damage by 10 at 4 and 7, the size at 3, the
    // interval at 5, from 3 to 3 / 1.3, about 2.31.
    for (auto c : {Case{0, 1, D, 1, C}, Case{1, 1, D, 1, C}, Case{2, 2, D, 1, C}, Case{3, 2, D, 1.3f, C},
                   Case{4, 2, D + 10, 1.3f, C}, Case{5, 2, D + 10, 1.3f, C / 1.3f}, Case{6, 3, D + 10, 1.3f, C / 1.3f},
                   Case{7, 3, D + 20, 1.3f, C / 1.3f}, Case{8, 4, D + 20, 1.3f, C / 1.3f},
                   Case{12, 4, D + 20, 1.3f, C / 1.3f}}) {
        LightningStrikes s = lightningStrikes(c.level, D, C);
        EXPECT_EQ(s.count, c.count) << c.level;
        EXPECT_FLOAT_EQ(s.damage, c.damage) << c.level;
        EXPECT_FLOAT_EQ(s.scale, c.scale) << c.level;
        EXPECT_FLOAT_EQ(s.interval, c.interval) << c.level;
    }
}

TEST(LightningRule, TheNearestIsAlwaysStruckAndAnyOtherEnemyCanBe) {
    // A fixed seed makes the 400 draws repeat on each run, so the set of second picks below cannot
    // vary by chance.
    Random random(7);
    std::set<int> seconds;
    for (int round = 0; round < 400; ++round) {
        std::vector<int> chosen = sampleUniqueIndexes(2, 5, random);
        // Stops the test here on a short result, since chosen[1] is read next.
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_EQ(chosen[0], 0);
        EXPECT_NE(chosen[1], 0);
        seconds.insert(chosen[1]);
    }
    EXPECT_EQ(seconds, (std::set<int>{1, 2, 3, 4}));  // near or far alike

    // Asking for as many as there are must give each index; the set ignores their order.
    std::vector<int> all = sampleUniqueIndexes(4, 4, random);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{0, 1, 2, 3}));
    // The count asked for is capped by the enemies present: 3 of 1 gives one index, 2 of 0 gives
    // none.
    EXPECT_EQ(sampleUniqueIndexes(3, 1, random), std::vector<int>{0});  // a single enemy: one strike
    EXPECT_TRUE(sampleUniqueIndexes(2, 0, random).empty());
}

TEST(DeathReport, SkillsAreNameThenLevelJoinedByCommas) {
    using testsupport::skill;
    EXPECT_EQ(deathReportSkills({}), "");
    EXPECT_EQ(deathReportSkills({skill("attack_speed", 0, 1)}), "attack_speed1");
    EXPECT_EQ(deathReportSkills({skill("max_hp", 0, 2), skill("nearby_lightning", 0, 3)}), "max_hp2,nearby_lightning3");
    // Repeated skills are neither merged nor sorted, and a level of two digits is written whole.
    EXPECT_EQ(deathReportSkills({skill("hp_regen", 0, 1), skill("hp_regen", 0, 1), skill("sword", 0, 10)}),
              "hp_regen1,hp_regen1,sword10");
}

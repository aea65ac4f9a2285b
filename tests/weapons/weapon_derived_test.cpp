// A weapon's numbers as its owner's skills make them: cooldown, damage, critical chance, and for
// ranged weapons projectile count, penetration, speed, distance and size. Read at every use.
#include <gtest/gtest.h>

#include "tests/skills/SkillFixtures.h"

#include <string>
#include <vector>

#include "core/Fighter.h"
#include "platform/Engine.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

using testsupport::skill;

// Reads a ranged weapon's computed numbers straight from its getters, with no frame run, because
// the values are worked out from the owner's skills at the moment of the call. Each case gets a
// new owner and weapon from weapon(), with the skills placed on the owner's Fighter. The fighter
// pointer follows the latest owner, so a test can change the skills afterwards and read the same
// weapon again.
struct DerivedTest : ::testing::Test {
    Engine engine;
    Fighter* fighter = nullptr;

    // The weapon is linked to its owner only by the owner reference, not as a child object. Its
    // name matters, as a skill of the same name gives this weapon its level bonuses.
    RangedWeapon& weapon(const std::string& name, std::vector<Skill> skills) {
        GameObject& owner = engine.createObject("Player");
        fighter = &owner.addComponent<Fighter>();
        fighter->skills = std::move(skills);
        auto& w = engine.createObject(name).addComponent<RangedWeapon>();
        w.name = name;
        w.owner = Ref<GameObject>(owner);
        return w;
    }
};

TEST_F(DerivedTest, CooldownTakesAttackSpeedAndTheWeaponsOwnLevelBonus) {
    struct Case {
        const char* weapon;
        std::vector<Skill> skills;
        float cooldown;
    };
    // The base of 0.8 s is divided by 1 plus the sum of the bonuses. Amulet level 3 adds 0.2 to
    // the attack speed's 0.2, giving 0.8 / 1.4, while level 2 adds nothing yet. In the last case
    // three bonuses of 0.2 add up to 1.6 and give 0.5; multiplying them would give about 0.46.
    const Case cases[] = {
        {"amulet", {skill("amulet", 0, 3), skill("attack_speed", 0.2f)}, 0.8f / 1.4f},
        {"amulet", {skill("amulet", 0, 2), skill("attack_speed", 0.2f)}, 0.8f / 1.2f},
        {"icepick_gun", {skill("icepick_gun", 0, 7)}, 0.8f},
        {"icepick_gun", {skill("icepick_gun", 0, 8)}, 0.8f / 1.3f},
        // Another weapon's bonus does not apply.
        {"amulet", {skill("throwing_gossip", 0, 5)}, 0.8f},
        {"throwing_gossip", {skill("throwing_gossip", 0, 5)}, 0.8f / 1.2f},
        {"sword", {skill("attack_speed", 0.2f), skill("attack_speed", 0.2f), skill("attack_speed", 0.2f)}, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(weapon(c.weapon, c.skills).swingCoolDown(), c.cooldown, 1e-5) << c.weapon;
}

TEST_F(DerivedTest, DamageTruncatesEachFlatBonusAndTheTotal) {
    struct Case {
        const char* what;
        std::vector<Skill> skills;
        int weaponLevel, damage, levelAfter;
    };
    // Each 2.7 is cut to 2 before adding, so two of them give 4, where cutting their sum of 5.4
    // would give 5. A level outside the damage table is clamped only for the lookup, so the stored
    // 20 and -3 stay as they are.
    const Case cases[] = {
        {"two flat 2.7 add 4", {skill("attack_value", 2.7f), skill("attack_value", 2.7f)}, 0, 1 + 4, 0},
        {"percent truncated at the end", {skill("attack_percent", 0.5f)}, 2, 4, 2},  // 1.5 x 3 = 4.5
        {"same-named skill sets the level", {skill("sword", 0, 4)}, 0, 5, 4},
        {"level past the table reads its last entry", {}, 20, 7, 20},
        {"level below zero reads its first entry", {}, -3, 1, -3},
    };
    for (const Case& c : cases) {
        RangedWeapon& w = weapon("sword", c.skills);
        w.weaponLevel = c.weaponLevel;
        // Must be read before weaponLevel: this call is what copies the level of the same-named
        // skill into the weapon, turning 0 into 4 in the third case.
        EXPECT_EQ(w.damagePoint(), c.damage) << c.what;
        EXPECT_EQ(w.weaponLevel, c.levelAfter) << c.what;
    }
    RangedWeapon& w = weapon("sword", {});
    // Push force clamps its lookup in the same way, to its last entry above the table and its
    // first below it.
    w.weaponLevel = 99;
    EXPECT_FLOAT_EQ(w.pushForceOfLevel(), 4);
    w.weaponLevel = -1;
    EXPECT_FLOAT_EQ(w.pushForceOfLevel(), 2);
    EXPECT_FLOAT_EQ(weapon("sword", {skill("critical_percent", 0.1f)}).criticalProbability(), 0.11f);
}

TEST_F(DerivedTest, ProjectileNumbersFollowTheSkills) {
    struct Case {
        const char* what;
        const char* weapon;
        std::vector<Skill> skills;
        int streak;
        int count, penetration;
        float speed, distance, size;
    };
    // Bonuses add to a base of one projectile. The second case is 1 + 1 + 1 from the two parallel
    // skills, plus 2 from ice arrow level 4, which makes 5. The throwing orb gains 1.4 times in
    // speed and distance, the orbiting one in speed alone. A streak of 10 at 0.5 would add 5 to
    // the size but is held to 2, while a streak of 3 adds its full 1.5. A count of -3 leaves 1 - 3
    // = -2, with no floor at zero.
    const Case cases[] = {
        {"plain", "amulet", {}, 0, 1, 1, 4, 20, 1},
        {"two parallel + ice arrow 4", "icepick_gun",
         {skill("parallel_bullets_count", 1), skill("parallel_bullets_count", 1), skill("icepick_gun", 0, 4)}, 0, 5, 2,
         4, 20, 1},
        {"amulet 5 + penetration", "amulet", {skill("amulet", 0, 5), skill("penetration", 1)}, 0, 2, 3, 4, 20, 1},
        {"ice arrow 3 pierces", "icepick_gun", {skill("icepick_gun", 0, 3)}, 0, 2, 2, 4, 20, 1},
        {"throwing orb 5", "throwing_gossip", {skill("throwing_gossip", 0, 5)}, 0, 2, 1, 5.6f, 28, 1},
        {"orbiting orb 6", "rotating_gossip", {skill("rotating_gossip", 0, 6)}, 0, 3, 1, 5.6f, 20, 1},
        {"bullet size", "amulet", {skill("bullet_size", 0.3f)}, 0, 1, 1, 4, 20, 1.3f},
        {"hit streak adds at most 2", "amulet", {skill("increase_bullet_size_after_hit_enemy", 0.5f)}, 10, 1, 1, 4, 20, 3},
        {"short streak", "amulet", {skill("increase_bullet_size_after_hit_enemy", 0.5f)}, 3, 1, 1, 4, 20, 2.5f},
        {"sword 7", "sword", {skill("sword", 0, 7)}, 0, 3, 1, 4, 20, 1.6f},
        {"negative count is kept", "amulet", {skill("parallel_bullets_count", -3)}, 0, -2, 1, 4, 20, 1},
    };
    for (const Case& c : cases) {
        RangedWeapon& w = weapon(c.weapon, c.skills);
        w.successiveHitEnemyCount(c.streak);
        EXPECT_EQ(w.instantBulletCount(), c.count) << c.what;
        EXPECT_EQ(w.penetration(), c.penetration) << c.what;
        EXPECT_NEAR(w.bulletSpeed(), c.speed, 1e-5) << c.what;
        EXPECT_NEAR(w.shootDistance(), c.distance, 1e-5) << c.what;
        EXPECT_NEAR(w.bulletSizeRatio(), c.size, 1e-5) << c.what;
    }
}

TEST_F(DerivedTest, ANewSkillCountsAtTheNextRead) {
    RangedWeapon& w = weapon("amulet", {});
    EXPECT_EQ(w.instantBulletCount(), 1);
    // The skill goes into the owner's list behind the weapon's back and no frame runs, so a count
    // cached by the weapon would still read 1.
    fighter->skills.push_back(skill("amulet", 0, 2));
    EXPECT_EQ(w.instantBulletCount(), 2);
}

}  // namespace

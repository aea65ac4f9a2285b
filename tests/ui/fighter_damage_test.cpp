// Fighters taking hits, healing, regenerating and dying, and the damage record a weapon builds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/skills/SkillFixtures.h"
#include "core/Damag.h"
#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

using testsupport::skill;

using Element = Damag::ElementType;

// Counts each entry into Death and then forwards to the base, so the real death path still runs
// while a test can tell one call from two.
struct CountingFighter : Fighter {
    int deaths = 0;
    void Death(bool destroy) override {
        ++deaths;
        Fighter::Death(destroy);
    }
};

// An arena with the manager's registry (its run start switched off) and a HUD whose heal icon and
// hit flash templates count their copies. Frames of 0.05 s keep the time sums exact.
struct FighterTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.05f, .seed = 7}};
    GameManager* game = nullptr;
    UIManager* hud = nullptr;
    int healIcons = 0, gunHits = 0;

    void SetUp() override {
        hud = &engine.createObject("UIManager").addComponent<UIManager>();
        hud->healIcon = {"healIcon", [this](GameObject& o) {
                             // Each copy needs a SpriteRenderer because the icon test reads the
                             // copy's alpha to see it fade.
                             ++healIcons;
                             o.addComponent<SpriteRenderer>();
                         }};
        game = &engine.createObject("GameManager").addComponent<GameManager>();
        game->enabled(false);
        game->UIManager = hud;
        game->scene().gunHit = {"gunHit", [this](GameObject&) { ++gunHits; }};
        // Past the first immunity window, which counts from game time 0.
        engine.runFor(1);
    }

    // The maximum is set before engine.step(), so the fighter comes back started with full hit
    // points: fighter(5) returns with 5. Regeneration is off so that hit points move only through
    // the hits and heals a test sends. The reference is valid only while the engine keeps the
    // object; tests that kill the fighter watch a Ref to it instead.
    CountingFighter& fighter(int maxHp = 100, Vec3 at = {}, bool withSprite = true) {
        GameObject& o = engine.createObject("Crate");
        o.tag("Fighter");
        o.transform().position(at);
        // Blue rather than a default colour, so the blink test can tell that the sprite got its
        // own colour back.
        if (withSprite) o.addComponent<SpriteRenderer>().color(Color::blue());
        auto& f = o.addComponent<CountingFighter>();
        f._maxHitPoint = maxHp;
        f.enableHpRegen = false;
        engine.step();
        return f;
    }

    // The default origin lies one unit to the left of a fighter at the default position, and the
    // default push is zero, so a plain hit(10) tests hit points alone.
    static Damag hit(int amount, Element element = Element::None, Vec3 origin = {-1, 0, 0}, float push = 0) {
        Damag d;
        d.damageAmount = amount;
        d.elementType = element;
        d.origin = origin;
        d.pushForce = push;
        return d;
    }
    // Delivers the hit as a "ReceiveDamage" message through the game object instead of calling the
    // fighter directly.
    static void send(Fighter& f, Damag d) { f.gameObject().send("ReceiveDamage", d, Require::Yes); }
};

TEST_F(FighterTest, HitsInsideTheImmunityWindowAreDroppedAndOneExactlyAtItsEndCounts) {
    auto& f = fighter();
    send(f, hit(10));
    engine.runFrames(2);  // 0.1 s later
    // This dropped hit must not restart the window. If it did, the window would run to 0.3 s and
    // the next hit, at 0.2 s, would be lost too.
    send(f, hit(10));
    EXPECT_EQ(f.hitPoint(), 90);
    engine.runFrames(2);  // exactly ImmuneTime (0.2 s) after the accepted hit
    send(f, hit(10));
    EXPECT_EQ(f.hitPoint(), 80);
    // Three hits were sent, but only the two accepted ones are recorded.
    EXPECT_EQ(f.recentDamages.size(), 2u);
}

TEST_F(FighterTest, ImmuneElementsAreIgnoredBeforeAnyOtherCheck) {
    struct Case {
        Element immune, element;
        bool hurts;
    };
    // All covers a real element such as Fire but not None, so a plain hit still lands. None as the
    // immunity blocks nothing.
    const Case cases[] = {
        {Element::All, Element::Fire, false}, {Element::All, Element::None, true},
        {Element::Fire, Element::Fire, false}, {Element::Fire, Element::Ice, true},
        {Element::None, Element::Fire, true},
    };
    for (const Case& c : cases) {
        // A new fighter for each case keeps the death or immunity window of one case from deciding
        // the next.
        auto& f = fighter(5);
        f.immuneElementType = c.immune;
        send(f, hit(50, c.element));
        // The hit of 50 far exceeds the 5 hit points, yet the killing hit leaves exactly 0, not
        // -45.
        EXPECT_EQ(f.hitPoint(), c.hurts ? 0 : 5) << int(c.immune) << " vs " << int(c.element);
        EXPECT_EQ(f.deaths, c.hurts ? 1 : 0);
        // An ignored hit opens no immunity window.
        if (!c.hurts) {
            EXPECT_TRUE(f.recentDamages.empty());
        }
    }
}

TEST_F(FighterTest, MaximumHitPointsDeriveFromTheSkillsAtEveryRead) {
    struct Case {
        int base;
        std::vector<Skill> skills;
        int expected;
    };
    // The percentage applies to the base, then the flat bonuses are added: 100 x 1.5 = 150, and
    // 20.7 counts as 20, giving 170. In the third case 2.9 + 2.9 adds 2 + 2 = 4; truncating the
    // sum instead would add 5.
    const Case cases[] = {
        {100, {}, 100},
        {100, {skill("max_hp_percent", 0.5f), skill("max_hp", 20.7f)}, 170},
        {10, {skill("max_hp", 2.9f), skill("max_hp", 2.9f)}, 14},  // each entry truncated
        {3, {skill("max_hp_percent", 0.5f)}, 4},                    // 4.5 truncated
        {100, {skill("max_hp_percent", std::nanf(""))}, 0},          // broken skill: no crash
    };
    for (const Case& c : cases) {
        // A bare Fighter, with no game object and no start, is enough here because the derived
        // maximum is read from the base and the skills.
        Fighter f;
        f._maxHitPoint = c.base;
        f.skills = c.skills;
        EXPECT_EQ(f.maxHitPoint(), c.expected) << c.base;
    }
    auto& started = fighter(100);
    started.skills.push_back(skill("max_hp", 5));
    EXPECT_EQ(started.maxHitPoint(), 105);
    // An increase raises the current hit points along with the base. The skill added above raised
    // only the derived maximum, so hit points go from 100 to 110 while the maximum goes from 105
    // to 115.
    started.increaseMaxHp(10);
    EXPECT_EQ(started._maxHitPoint, 110);  // the base rises by the addition alone
    EXPECT_EQ(started.maxHitPoint(), 115);
    EXPECT_EQ(started.hitPoint(), 110);
}

TEST_F(FighterTest, IncreasesOfTheMaximumDoNotCompoundThePercentageSkills) {
    auto& f = fighter(100);
    f.skills = {skill("max_hp_percent", 0.5f), skill("max_hp", 20.7f)};
    EXPECT_EQ(f.maxHitPoint(), 170);
    // The addition must go to the base, not to the derived value. 110 x 1.5 + 20 = 185, whereas
    // storing 170 + 10 as the new base would give 180 x 1.5 + 20 = 290, growing worse with each
    // call.
    f.increaseMaxHp(10);
    EXPECT_EQ(f._maxHitPoint, 110);
    EXPECT_EQ(f.maxHitPoint(), 185);
    for (int i = 0; i < 9; ++i) f.increaseMaxHp(10);
    EXPECT_EQ(f.maxHitPoint(), 320);  // base 200 x 1.5 + 20
}

TEST_F(FighterTest, TheDerivedMaximumAndItsIncreasesSaturateAtTheIntegerRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int base;
        std::vector<Skill> skills;
        int expected;
    };
    // The true results, about 4e9, -4e9 and twice kMax, do not fit an int, so each must stop at
    // the nearest limit instead of wrapping to the other sign.
    const Case cases[] = {
        {2'000'000'000, {skill("max_hp", 2e9f)}, kMax},
        {-2'000'000'000, {skill("max_hp", -2e9f)}, std::numeric_limits<int>::min()},
        {kMax, {skill("max_hp_percent", 1.f)}, kMax},
    };
    for (const Case& c : cases) {
        Fighter f;
        f._maxHitPoint = c.base;
        f.skills = c.skills;
        EXPECT_EQ(f.maxHitPoint(), c.expected) << c.base;
    }
    // Only 5 below the limit, so adding 10 would overflow both the base and the current hit
    // points; both stop at kMax.
    auto& started = fighter(kMax - 5);
    started.increaseMaxHp(10);
    EXPECT_EQ(started._maxHitPoint, kMax);
    EXPECT_EQ(started.hitPoint(), kMax);
}

TEST_F(FighterTest, HealingAtFullShowsTheIconButChangesNothing) {
    auto& f = fighter(100);
    int changes = 0;
    f.hpChanged.addListener([&] { ++changes; });
    int refreshes = hud->refreshCount();
    f.Heal(5);
    EXPECT_EQ(healIcons, 1);
    EXPECT_EQ(f.hitPoint(), 100);
    // Zero events, not two, shows that a full fighter skips the raise and the clamp altogether
    // instead of going to 105 and back.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(hud->refreshCount(), refreshes);
}

TEST_F(FighterTest, HealingClampsToTheMaximumAndTheIconRisesThenGoes) {
    auto& f = fighter(100, {3, 4, 0});
    // Set before the listener is attached, so this change is not counted. 97 + 5 = 102 then has to
    // be clamped to 100.
    f.hitPoint(97);
    int changes = 0;
    f.hpChanged.addListener([&] { ++changes; });
    int refreshes = hud->refreshCount();
    f.Heal(5);
    EXPECT_EQ(f.hitPoint(), 100);
    EXPECT_EQ(changes, 2);  // the raise, then the clamp
    // The HUD refreshes once for the whole heal, although hpChanged fires twice.
    EXPECT_EQ(hud->refreshCount(), refreshes + 1);
    ASSERT_EQ(f.transform().childCount(), 1u);
    GameObject& icon = f.transform().child(0).gameObject();
    engine.step();
    EXPECT_NEAR(icon.transform().position().y, 4.15f, 0.01f);
    engine.runFor(1);
    EXPECT_NEAR(icon.transform().position().y, 4.2f, 0.01f);
    EXPECT_LT(icon.component<SpriteRenderer>()->color().a, 0.6f);
    // About 2.1 s after the heal the icon is destroyed, so the reference to it must not be used
    // from here on.
    engine.runFor(1.05);
    EXPECT_EQ(f.transform().childCount(), 0u);
}

TEST_F(FighterTest, AcceptedHitPushesAwayBlinksAndFlashes) {
    auto& f = fighter(100, {2, 0, 0});
    // The fighter has already started without an Animator, so reset() follows before the test
    // reads f.animator.
    f.gameObject().addComponent<Animator>();
    f.reset();
    send(f, hit(10, Element::None, {0, 0, 0}, 3));
    // The push is the unit direction from the origin to the fighter times the force: (2, 0, 0)
    // normalises to (1, 0, 0), times 3. The distance of 2 does not scale it.
    EXPECT_EQ(f.pushDirection, (Vec3{3, 0, 0}));
    EXPECT_TRUE(f.animator->isTriggerSet("Damaged"));
    EXPECT_EQ(gunHits, 1);
    EXPECT_EQ(f.transform().childCount(), 1u);
    engine.step();
    EXPECT_EQ(f.spriteRenderer->color(), Color::red());
    engine.runFor(0.25);
    EXPECT_EQ(f.transform().childCount(), 0u);       // the flash lasts 0.1 s
    EXPECT_EQ(f.spriteRenderer->color(), Color::blue());  // back to the sprite's own colour
}

TEST_F(FighterTest, AHitWithNothingAroundItStillCounts) {
    // No sprite, animator, particles, manager or HUD; the hit comes from the fighter's own spot.
    game->gameObject().setActive(false);
    // The step after this lets the destruction take effect, so that the instance is null before
    // the fighter is created.
    engine.destroy(game->gameObject());
    engine.step();
    ASSERT_EQ(GameManager::instance, nullptr);
    auto& f = fighter(100, {1, 1, 0}, false);
    // The origin equals the fighter's position, so the direction has zero length and a plain
    // normalisation would divide zero by zero.
    send(f, hit(10, Element::None, {1, 1, 0}, 5));
    EXPECT_EQ(f.hitPoint(), 90);
    EXPECT_EQ(f.pushDirection, (Vec3{}));  // no direction to push in, and no NaN
    f.Heal(5);
    EXPECT_EQ(f.hitPoint(), 95);
    // Keeps running so that anything the hit and the heal left for later frames also meets the
    // missing parts.
    engine.runFor(0.5);
}

TEST_F(FighterTest, DeathRunsOnceAndDestroysTheFighter) {
    auto& f = fighter(5);
    // With the usual window the second hit, sent in the same frame, would be dropped and the
    // repeated death never tried.
    f.ImmuneTime = 0;
    Ref<GameObject> object = f.gameObject();
    send(f, hit(10));
    send(f, hit(10));  // already dead: hit points still change, death does not run again
    EXPECT_EQ(f.deaths, 1);
    EXPECT_FALSE(f.isAlive);
    // The killing hit leaves 0, as the next test also checks, and the second takes 10 more from
    // there.
    EXPECT_EQ(f.hitPoint(), -10);
    engine.step();
    EXPECT_FALSE(object);
}

TEST_F(FighterTest, DeathWithAParticleHidesTheSpriteAndWaitsForIt) {
    auto& f = fighter(5);
    // The particle is a child of the fighter, so destroying the fighter at once would cut its
    // effect short.
    auto& particle = engine.createObject("death", &f.gameObject()).addComponent<ParticleEffect>();
    particle.settings.duration = 1;
    f.deathParticle = particle;
    Ref<GameObject> object = f.gameObject();
    send(f, hit(10));
    EXPECT_TRUE(particle.isPlaying());
    EXPECT_FALSE(f.spriteRenderer->enabled());
    EXPECT_EQ(f.hitPoint(), 0);
    // The object outlasts the particle's 1 s duration: it is still there after 2.9 s and gone by
    // 3.1 s.
    engine.runFor(2.9);
    EXPECT_TRUE(object);
    engine.runFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(FighterTest, RegenerationSumsTheSkillsUpToTheFirstThatDoesNotOverlap) {
    GameObject& o = engine.createObject("Regenerating");
    // Built by hand because fighter() switches regeneration off.
    auto& f = o.addComponent<CountingFighter>();
    f._maxHitPoint = 100;
    // The unrelated attack_speed entry is passed over. The third entry, with false for overlap, is
    // still summed but ends the search, so the 50 is never reached: 1.5 + 1 = 2.5 heals 2. The
    // interval read back below is that entry's 3, not 2 or 1.
    f.skills = {skill("hp_regen", 1.5f, 1, true, 2), skill("attack_speed", 9), skill("hp_regen", 1, 1, false, 3),
                skill("hp_regen", 50, 1, true, 1)};
    engine.step();
    f.hitPoint(50);
    engine.runFor(0.9);
    EXPECT_EQ(f.hitPoint(), 50);
    engine.runFor(0.2);  // first tick after the default 1 s: 1.5 + 1 truncated; the next in 3 s
    EXPECT_EQ(f.hitPoint(), 52);
    EXPECT_EQ(f.hpRegenCd, 3);
    // The clock is now at about 3.9 s, just short of the second tick, due 3 s after the first one
    // at 1 s.
    engine.runFor(2.8);
    EXPECT_EQ(f.hitPoint(), 52);
    engine.runFor(0.2);
    EXPECT_EQ(f.hitPoint(), 54);
}

// The owner of a weapon, and the weapon on a child of it.
struct WeaponTest : FighterTest {
    Fighter* owner = nullptr;
    Weapon* weapon = nullptr;

    void SetUp() override {
        FighterTest::SetUp();
        owner = &fighter(50);
        GameObject& w = engine.createObject("weapon", &owner->gameObject());
        weapon = &w.addComponent<Weapon>();
        weapon->owner = owner->gameObject();
        // These tests build their Damag records from the weapon directly and need no collisions.
        weapon->enableCollisionChecking = false;
        engine.step();
    }
};

TEST_F(WeaponTest, CriticalHitDoublesAndHealsTheOwnerOncePerStealthSkill) {
    // Well below the maximum of 50, so no heal is cut off by the clamp.
    owner->hitPoint(10);
    owner->skills = {skill("hp_stealth_for_crit", 1), skill("hp_stealth_for_crit", 2.9f)};
    weapon->_criticalProbability = 2;  // every roll is below it
    weapon->weaponLevel = 2;
    // Building the record has a side effect: a critical roll heals the owner at once, before any
    // target is hit. The plain damage of 3 doubles to 6, and the two skills heal 1 and 2 (2.9
    // truncated), taking 10 to 13 with one icon each.
    Damag crit(*weapon);
    EXPECT_TRUE(crit.isCritical);
    EXPECT_EQ(crit.damageAmount, 6);
    EXPECT_EQ(owner->hitPoint(), 13);
    EXPECT_EQ(healIcons, 2);

    weapon->_criticalProbability = -1;
    Damag plain(*weapon);
    EXPECT_FALSE(plain.isCritical);
    EXPECT_EQ(plain.damageAmount, 3);
    EXPECT_EQ(owner->hitPoint(), 13);
}

TEST_F(WeaponTest, RecordCarriesTheWeaponsNumbersWithLevelsClampedToItsTables) {
    weapon->_criticalProbability = -1;
    weapon->freezeTime = 0.5f;
    weapon->damageElementType = Element::Ice;
    weapon->transform().localPosition({1, 2, 0});
    struct Case {
        int level;
        int damage;
        float push;
    };
    // Level 6 already gives the last entries of the tables, so 9 reads the same 7 and 4, and -3
    // reads those of level 0.
    for (Case c : {Case{0, 1, 2}, Case{6, 7, 4}, Case{9, 7, 4}, Case{-3, 1, 2}}) {
        weapon->weaponLevel = c.level;
        Damag d(*weapon);
        EXPECT_EQ(d.damageAmount, c.damage) << c.level;
        EXPECT_FLOAT_EQ(d.pushForce, c.push) << c.level;
        EXPECT_EQ(d.freezeTime, 0.5f);
        EXPECT_EQ(d.elementType, Element::Ice);
        EXPECT_EQ(d.origin, (Vec3{1, 2, 0}));
        EXPECT_DOUBLE_EQ(d.damageTime, engine.time().time());
    }
    // A same-named skill sets the level, which then also picks the push force.
    weapon->name = "sword";
    owner->skills = {skill("attack_value", 2.7f), skill("attack_value", 2.7f), skill("attack_percent", 0.5f)};
    owner->skills.push_back(skill("sword", 0));
    owner->skills.back().skillLevel = 8;
    Damag levelled(*weapon);
    // The stored level keeps the skill's 8; only the table lookups are clamped, which is why the
    // damage starts from 7.
    EXPECT_EQ(weapon->weaponLevel, 8);
    EXPECT_EQ(levelled.damageAmount, 14);  // 1.5 x 7 + 2 + 2, truncated
    EXPECT_FLOAT_EQ(levelled.pushForce, 4);
}

TEST_F(WeaponTest, CooldownDividesByTheAttackSpeedAndNeverByZero) {
    weapon->name = "amulet";
    owner->skills = {skill("attack_speed", 0.2f), skill("amulet", 0)};
    owner->skills.back().skillLevel = 3;
    EXPECT_NEAR(weapon->swingCoolDown(), 0.8f / 1.4f, 1e-5f);
    // The result must be the undivided 0.8, not an infinite or negative cooldown.
    owner->skills = {skill("attack_speed", -1)};
    EXPECT_FLOAT_EQ(weapon->swingCoolDown(), 0.8f);
}

TEST_F(WeaponTest, LevelSpritesComeFromTheManagersListAndStayInsideIt) {
    auto sprite = [](const char* name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return SpritePtr(s);
    };
    game->scene().weaponSprites = {sprite("wood"), sprite("iron"), sprite("gold")};
    auto& renderer = weapon->gameObject().addComponent<SpriteRenderer>();
    // The fixture has already stepped the weapon without a renderer, so the link is made by hand.
    weapon->SpriteRenderer = renderer;
    weapon->SetWeaponLevel(1);
    EXPECT_EQ(renderer.sprite()->name, "iron");
    weapon->SetWeaponLevel(2);  // the last sprite is only reached by an upgrade
    EXPECT_EQ(renderer.sprite()->name, "iron");
    EXPECT_EQ(weapon->weaponLevel, 2);
    // Two upgrades take the level from 2 to 4, past the list's last index of 2. The level itself
    // is not held to the list, only the sprite choice is.
    weapon->UpgradeWeapon();
    weapon->UpgradeWeapon();  // past the end of the list: the last sprite stays
    EXPECT_EQ(weapon->weaponLevel, 4);
    EXPECT_EQ(renderer.sprite()->name, "gold");
}

}  // namespace

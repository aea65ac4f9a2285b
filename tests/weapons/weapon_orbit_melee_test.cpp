// The orbiting ring, the pulsing area weapon and the melee slashes.
#include <gtest/gtest.h>

#include "tests/skills/SkillFixtures.h"

#include <string>
#include <vector>

#include "core/Fighter.h"
#include "core/SlashLight.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/CircleWeapon.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/RotatingBullet.h"
#include "weapons/RotatingBulletWeapon.h"

using namespace minicade;

namespace {

using testsupport::skill;

// Exercises three weapons that strike around their bearer, each observed through what it leaves in
// the scene. The ring is read from its list of orbs, the area weapon from its collider switching
// on and off, and the melee weapon from its slash objects and the target's hit points. Time
// advances in frames of 0.05 s, and most effects appear only after the engine has stepped. The
// hero pointer is filled by owner(), which has to run before anything uses it.
struct OrbitTest : ::testing::Test {
    Engine engine{EngineOptions{.frameTime = 0.05f}};
    Fighter* hero = nullptr;

    GameObject& owner() {
        GameObject& o = engine.createObject("Hero");
        hero = &o.addComponent<Fighter>();
        hero->enableHpRegen = false;
        return o;
    }
    // The owner comes first because it sets hero, and all fields are set before the step that
    // builds the ring. The name lets the orb skill apply to this weapon, and the long orb lifetime
    // ensures that a replaced orb means a rebuild, not an expiry.
    RotatingBulletWeapon& ring(int count, std::vector<Skill> skills = {}) {
        GameObject& o = owner();
        hero->skills = std::move(skills);
        auto& w = engine.createObject("ring").addComponent<RotatingBulletWeapon>();
        w.name = "rotating_gossip";
        w.owner = Ref<GameObject>(o);
        w.m_instantBulletCount = count;
        w.autoTarget = false;
        w.bullet = {"orb", [](GameObject& b) { b.addComponent<RotatingBullet>().lifeTime = 100; }};
        engine.step();
        return w;
    }
    // Each orb's angle from the first one's (the orbs have all taken the same steps since).
    static std::vector<int> angles(const RotatingBulletWeapon& w) {
        std::vector<int> out;
        // An empty ring never enters the loop, so the first orb is read only when there is one.
        for (const auto& b : w.bullets)
            out.push_back(b->component<RotatingBullet>()->angle - w.bullets[0]->component<RotatingBullet>()->angle);
        return out;
    }
};

TEST_F(OrbitTest, OrbsSpreadOverTheRingByWholeDegrees) {
    EXPECT_EQ(angles(ring(5)), (std::vector<int>{0, 72, 144, 216, 288}));
    // 360 / 7 is cut to 51 whole degrees, so the orbs end at 6 x 51 = 306 and the last gap is 54.
    EXPECT_EQ(angles(ring(7)), (std::vector<int>{0, 51, 102, 153, 204, 255, 306}));
    EXPECT_TRUE(ring(0).bullets.empty());  // a ring of no orbs is simply empty
}

TEST_F(OrbitTest, ANewLevelOfTheOrbSkillRebuildsTheRingFaster) {
    RotatingBulletWeapon& w = ring(1, {skill("rotating_gossip", 0, 2)});
    engine.runFor(0.6);  // the first watch notes the level
    ASSERT_EQ(w.bullets.size(), 2u);  // level 2 adds an orb
    EXPECT_EQ(w.angleSpeed(), 10);
    // Kept only to compare addresses, since the rebuild may destroy this orb; it must not be
    // dereferenced later.
    GameObject* old = w.bullets[0].get();
    hero->skills[0].skillLevel = 3;
    // The weapon's own speed follows the skill at once, but the orbs get it only when the periodic
    // watch rebuilds the ring, hence the wait.
    EXPECT_EQ(w.angleSpeed(), 11);
    engine.runFor(0.55);
    ASSERT_FALSE(w.bullets.empty());
    EXPECT_NE(w.bullets[0].get(), old);
    EXPECT_EQ(w.bullets[0]->component<RotatingBullet>()->angleSpeed, 11);
}

TEST_F(OrbitTest, TheAreaPulsesAsOftenAsItsIntervalAllows) {
    struct Case {
        float interval;
        int pulses;
    };
    // The expected counts fit a cycle of twice the interval: 4 s / 1.0 s is 4, and 4 s / 0.6 s is
    // 6.7, of which 6 are counted. A zero interval must give no pulse and a log line.
    for (Case c : {Case{0.5f, 4}, Case{0.3f, 6}, Case{0, 0}}) {
        GameObject& o = engine.createObject("aura");
        auto& collider = o.addComponent<BoxCollider>(Vec2{1, 1});
        auto& w = o.addComponent<CircleWeapon>();
        w.attackInterval = c.interval;
        // Created before the first step so that a complaint logged when the weapon starts is
        // caught too.
        LogCapture log;
        int pulses = 0;
        bool wasOn = false;
        engine.step();
        for (int i = 0; i < 80; ++i) {  // 4 s: one active phase
            bool on = collider.enabled();
            // Only the change from off to on counts, so a pulse lasting several frames is one
            // pulse.
            if (on && !wasOn) ++pulses;
            wasOn = on;
            engine.step();
        }
        EXPECT_EQ(pulses, c.pulses) << c.interval;
        if (c.interval <= 0) {
            EXPECT_TRUE(log.contains("is not positive")) << c.interval;
        }
        engine.destroy(o);
        engine.step();
    }
}

TEST_F(OrbitTest, MeleeSlashesTurnAroundTheHandAndHurtByTheirValue) {
    GameObject& o = owner();
    GameObject& hand = engine.createObject("hand", &o);
    hero->hand = Ref<GameObject>(hand);
    auto& w = engine.createObject("blade", &hand).addComponent<MeleeWeapon>();
    w.owner = Ref<GameObject>(o);
    w.slashCount = 3;
    // The slash carries its own damage of 7, which the last checks rely on.
    w.slashLight = {"slash", [](GameObject& s) {
                        s.addComponent<BoxCollider>(Vec2{0.3f, 0.3f}).isTrigger(true);
                        s.addComponent<SlashLight>().damageValue = 7;
                    }};
    GameObject& bat = engine.createObject("Bat");
    bat.tag("Fighter");
    bat.transform().position({0.3f, 0.1f, 0});
    bat.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    auto& batFighter = bat.addComponent<Fighter>();
    batFighter.enableHpRegen = false;
    batFighter._maxHitPoint = 20;
    engine.runFor(0.5);
    w.NormalAttack();
    // Long enough for the slashes to appear and hit, yet short enough that all three still exist
    // to be measured.
    engine.runFor(0.1);
    std::vector<float> turns;
    for (SlashLight* s : engine.findObjectsOfType<SlashLight>()) turns.push_back(s->transform().localRotation());
    // Each slash is turned a further -90 degrees from the one before. The comparison also depends
    // on the engine listing them in this order.
    EXPECT_EQ(turns, (std::vector<float>{0, -90, -180}));
    // The bat loses 7 just once, 20 - 7 = 13, although three slashes were made.
    EXPECT_EQ(batFighter.hitPoint(), 13);
    engine.runFor(0.5);
    EXPECT_TRUE(engine.findObjectsOfType<SlashLight>().empty());
    EXPECT_FALSE(w.isSwing);
}

}  // namespace

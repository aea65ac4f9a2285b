// Effects over time: the slow-down on hit, the slowing weapon, the counter on a timer and the
// after-image trail.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/Health.h"
#include "core/Mover.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "core/Stamina.h"
#include "core/Trail.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "ui/UIManager.h"
#include "weapons/ChangeHealthWithTime.h"
#include "weapons/ChangeSpeedDamageEffect.h"
#include "weapons/ChangeSpeedWeapon.h"

using namespace minicade;

namespace {

struct Walker : Mover {};

struct EffectsTest : testsupport::HudArenaFixture {
    // At 0.05 s a frame, a second takes 20 frames, so the waits of 1.05 s in the timer test cover
    // one second plus one frame of slack.
    EffectsTest() : HudArenaFixture(EngineOptions{.frameTime = 0.05f}) {}

    void SetUp() override {
        buildArena();
        player->enableHpRegen = false;
        engine.step();
    }

    // The multiple of 2 is set before the step so that it is in place on the walker's first frame.
    // Starting from 2 rather than 1 lets the tests tell a restored speed from one merely reset to
    // 1.
    Walker& walker(const char* name) {
        GameObject& o = engine.createObject(name);
        o.addComponent<BoxCollider>(Vec2{1, 1});
        auto& w = o.addComponent<Walker>();
        w.enableHpRegen = false;
        w._speedMultiple = 2;
        engine.step();
        return w;
    }
};

TEST_F(EffectsTest, TheSlowDownOutlivesItsProjectileAndSkipsAVanishedTarget) {
    Walker& enemy = walker("Enemy Bat");
    Walker& gone = walker("Enemy Rat");
    GameObject& arrow = engine.createObject("arrow");
    auto& effect = arrow.addComponent<ChangeSpeedDamageEffect>();
    effect.changeSpeedRatio = 0.5f;
    effect.color = Color::blue();
    effect.trigger(*enemy.gameObject().component<Collider>());
    effect.trigger(*gone.gameObject().component<Collider>());
    // Both the projectile and one target go while the slow-down is running, so the restoring step
    // can depend on neither of them existing.
    engine.destroy(arrow);
    engine.destroy(gone.gameObject());
    engine.runFor(1);
    // The ratio scales the walker's own multiple: 2 x 0.5 = 1. It still holds after 1 s and is
    // undone by 4.1 s.
    EXPECT_FLOAT_EQ(enemy.speedMultiple(), 1);
    EXPECT_EQ(enemy.spriteNormalColor, Color::blue());
    engine.runFor(3.1);
    EXPECT_FLOAT_EQ(enemy.speedMultiple(), 2);
    EXPECT_EQ(enemy.spriteNormalColor, Color::white());
}

TEST_F(EffectsTest, TheSlowingWeaponLeavesChargingEnemiesAlone) {
    Walker& slow = walker("Enemy A");
    Walker& charging = walker("Enemy B");
    charging.striking = true;
    GameObject& o = engine.createObject("frost");
    auto& w = o.addComponent<ChangeSpeedWeapon>();
    w.changeSpeedRatio = 0.25f;
    w.levelsDamagePoint = {0};
    engine.step();
    // Contacts are passed in by hand, without physics. The first walker drops to 2 x 0.25 = 0.5,
    // while the striking one keeps 2; leaving contact brings the first back to 2.
    w.damage(*slow.gameObject().component<Collider>());
    w.damage(*charging.gameObject().component<Collider>());
    EXPECT_FLOAT_EQ(slow.speedMultiple(), 0.5f);
    EXPECT_FLOAT_EQ(charging.speedMultiple(), 2);
    w.onContactExit(*slow.gameObject().component<Collider>());
    EXPECT_FLOAT_EQ(slow.speedMultiple(), 2);
}

TEST_F(EffectsTest, ACounterOnATimerSwitchesItsObjectOffAtZero) {
    GameObject& o = engine.createObject("candle");
    auto& counter = o.addComponent<Health>();
    counter.maxValue = 3;
    auto& timer = o.addComponent<ChangeHealthWithTime>();
    timer.disableOnHealthZero = true;
    engine.step();
    // The first point goes as soon as the timer starts, taking 3 to 2 within one frame; later
    // points go a second apart.
    EXPECT_EQ(counter.value(), 2);
    engine.runFor(1.05);
    EXPECT_EQ(counter.value(), 1);
    EXPECT_TRUE(o.activeSelf());
    engine.runFor(1.05);
    EXPECT_FALSE(o.activeSelf());
    // Back on, it runs again (once).
    counter.value(3);
    o.setActive(true);
    engine.runFor(1.05);
    // Switching on takes a point at once and another after a second: 3, 2, 1. A second countdown
    // left over from before the switch-off would bring the value lower.
    EXPECT_EQ(counter.value(), 1);
}

TEST(TrailTest, HalfASecondOfTrailLeavesAboutTwentyAfterImages) {
    Engine engine{EngineOptions{.frameTime = 0.005f}};
    GameObject& blade = engine.createObject("blade");
    blade.addComponent<SpriteRenderer>();
    auto& trail = blade.addComponent<Trail>();
    engine.step();
    trail.visible = true;
    // An after-image lives through several frames, so collecting instance ids counts it once
    // however often it is seen.
    std::set<uint64_t> images;
    for (int i = 0; i < 100; ++i) {
        engine.step();
        for (SpriteRenderer* s : engine.findObjectsOfType<SpriteRenderer>())
            if (s->gameObject().name() == "Trail") images.insert(s->gameObject().instanceId());
    }
    trail.visible = false;
    // A hundred frames of 0.005 s make 0.5 s, so 20 images mean one about every 0.025 s, or five
    // frames; the tolerance of one allows for where the first and last fall.
    EXPECT_NEAR(static_cast<int>(images.size()), 20, 1);
    engine.runFor(0.5);
    // With the trail off, the remaining images are gone within half a second, leaving only the
    // blade's own renderer.
    EXPECT_EQ(engine.findObjectsOfType<SpriteRenderer>().size(), 1u);
}

}  // namespace

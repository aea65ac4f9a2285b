// The projectile: whom it may hurt and how many contacts it may use, scenery, aiming, the
// acceleration rule, and the return to the player.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "tests/platform/ScopedEnv.h"
#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/services/Settings.h"
#include "ui/UIManager.h"
#include "weapons/FlamingSword.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

struct ThrowingReceiver : Component {
    int calls = 0;
    ThrowingReceiver() { handle("ReceiveDamage", &ThrowingReceiver::ReceiveDamage); }
    void ReceiveDamage(Damag) {
        ++calls;
        throw std::runtime_error("broken receiver");
    }
};

// Notes the frame of every hit; with `switchOff`, the first hit switches that object off.
struct CountingReceiver : Component {
    std::vector<int> frames;
    GameObject* switchOff = nullptr;
    CountingReceiver() { handle("ReceiveDamage", &CountingReceiver::ReceiveDamage); }
    void ReceiveDamage(Damag) {
        frames.push_back(engine().time().frameCount());
        if (switchOff) switchOff->setActive(false);
        switchOff = nullptr;
    }
};

// An arena with its manager and the player at the origin; frames of 0.02 s.
struct ProjectileTest : testsupport::HudArenaFixture {
    ProjectileTest() : HudArenaFixture(EngineOptions{.frameTime = 0.02f}) {}
    int flashes = 0;

    void SetUp() override {
        buildArena({0, -50, 0});  // the player stays out of the way unless a test moves it
        player->enableHpRegen = false;
        // Counts the projectiles' flashes (fighters hang theirs under themselves).
        game->scene().gunHit = {"hit", [this](GameObject& flash) { flashes += flash.parent() ? 0 : 1; }};
        // Past the fighters' immunity window after the start of the clock.
        engine.runFor(0.5);
    }

    GameObject& owner(const char* name) {
        GameObject& o = engine.createObject(name);
        o.addComponent<Fighter>().enableHpRegen = false;
        return o;
    }
    RangedWeapon& weaponOf(GameObject& ownerObject, const char* name = "amulet") {
        auto& w = engine.createObject(name).addComponent<RangedWeapon>();
        w.name = name;
        w.owner = Ref<GameObject>(ownerObject);
        w._criticalProbability = -1;
        return w;
    }
    // A still projectile of `w` at `at` that lives as long as the test needs it.
    FlamingSword& projectile(RangedWeapon& w, Vec3 at, int penetration = 1, Vec2 size = {0.5f, 0.5f}) {
        GameObject& o = engine.createObject("Bullet");
        o.transform().position(at);
        o.addComponent<BoxCollider>(size).isTrigger(true);
        auto& fs = o.addComponent<FlamingSword>();
        fs.owner = w.owner;
        fs.weapon = Ref<GameObject>(w.gameObject());
        fs.speed(0);
        fs.lifeTime = 100;
        fs.penetration = penetration;
        return fs;
    }
    Fighter& target(const char* name, Vec3 at, const char* tag = "Fighter") {
        GameObject& o = engine.createObject(name);
        o.tag(tag);
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
        auto& f = o.addComponent<Fighter>();
        f.enableHpRegen = false;
        f._maxHitPoint = 100;
        return f;
    }
};

TEST_F(ProjectileTest, PenetrationCountsEveryAcceptedContact) {
    GameObject& shooter = owner("Player Hero");
    RangedWeapon& w = weaponOf(shooter);

    // Penetration 1: the first target hurt removes the projectile.
    Fighter& a = target("Enemy A", {0, 0, 0});
    FlamingSword& one = projectile(w, {0, 0, 0}, 1);
    Ref<GameObject> oneRef(one.gameObject());
    engine.runFor(0.2);
    EXPECT_EQ(a.hitPoint(), 99);
    engine.runFor(0.6);
    EXPECT_FALSE(oneRef);

    // Penetration 2 with two targets at once: both are hurt, removal starts at the second.
    Fighter& b = target("Enemy B", {10, 0, 0});
    Fighter& c = target("Enemy C", {10, 0, 0});
    FlamingSword& two = projectile(w, {10, 0, 0}, 2);
    Ref<GameObject> twoRef(two.gameObject());
    engine.runFor(0.8);
    EXPECT_EQ(b.hitPoint(), 99);
    EXPECT_EQ(c.hitPoint(), 99);
    EXPECT_FALSE(twoRef);

    // A coin uses up the one contact; the enemy after it is not hurt and the projectile flies on.
    target("Coin", {20, 0, 0}, "Untagged");
    FlamingSword& three = projectile(w, {20, 0, 0}, 1);
    Ref<GameObject> threeRef(three.gameObject());
    engine.runFor(0.3);
    Fighter& d = target("Enemy D", {20, 0, 0});
    engine.runFor(1);
    EXPECT_EQ(d.hitPoint(), 100);
    EXPECT_TRUE(threeRef);
}

// A flight ends once older than its life time or beyond the screen's edge, looked at every 0.1 s
// for the player's projectiles and every second for others.
TEST_F(ProjectileTest, AgeAndTheScreenEdgeEndFlightsAtTheOwnersPace) {
    GameObject& view = engine.createObject("Main Camera");
    view.tag("MainCamera");
    view.transform().position({0, 0, -10});
    view.addComponent<Camera>();
    engine.system<Input>().screenSize({1280, 720});
    FlamingSword& mine = projectile(weaponOf(owner("Player")), {0, 0, 0});
    FlamingSword& theirs = projectile(weaponOf(owner("Enemy Bat")), {0, 1, 0});
    FlamingSword& farOff = projectile(weaponOf(owner("Enemy Bat")), {100, 0, 0});
    mine.lifeTime = theirs.lifeTime = 0.25f;
    auto removing = [](FlamingSword& fs) { return !fs.gameObject().component<Collider>()->enabled(); };
    engine.step();
    engine.runFor(0.4);
    EXPECT_TRUE(removing(mine));
    EXPECT_FALSE(removing(theirs));
    EXPECT_FALSE(removing(farOff));
    engine.runFor(0.7);
    EXPECT_TRUE(removing(theirs));
    EXPECT_TRUE(removing(farOff));
}

// Most checks look in the physics index around the projectile before they query: what only a
// turned corner or an outline grown since the checks began reaches is hit all the same.
TEST_F(ProjectileTest, AContactCheckFindsWhatOnlyATurnedCornerOrAGrownOutlineTouches) {
    GameObject& shooter = owner("Player Hero");
    RangedWeapon& w = weaponOf(shooter);
    FlamingSword& turned = projectile(w, {0, 0, 0}, 1, {4, 4});
    turned.transform().localRotation(45);  // its corners 2.83 out along the axes
    FlamingSword& grown = projectile(w, {0, 20, 0});
    // As the game's shots look: for solid targets only, so never at themselves.
    turned.filter = grown.filter = ContactFilter::layers(1u << layers::Default, false);
    engine.runFor(0.15);  // the first checks, with nothing near
    // Each target overlaps its projectile by 0.05.
    Fighter& byCorner = target("Enemy A", {2.83f + 0.25f - 0.05f, 0, 0});
    grown.transform().localScale({3, 3, 1});
    Fighter& byGrowth = target("Enemy B", {0.75f + 0.25f - 0.05f, 20, 0});
    engine.runFor(0.3);
    EXPECT_EQ(byCorner.hitPoint(), 99);
    EXPECT_EQ(byGrowth.hitPoint(), 99);
}

// Contact checks fall due every checkCollideInterval as timed waits end, the first at the
// start, and end with the projectile's object; a hit that switches off another projectile in the
// middle of the checks stops that one's checks at once.
TEST_F(ProjectileTest, ContactChecksFallDueEveryIntervalAndStopWithTheObject) {
    RangedWeapon& w = weaponOf(owner("Player Hero"));
    auto golem = [&](const char* name, Vec3 at) -> CountingReceiver& {
        GameObject& o = engine.createObject(name);
        o.tag("Fighter");
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
        return o.addComponent<CountingReceiver>();
    };
    auto sturdy = [&](Vec3 at) -> FlamingSword& {
        FlamingSword& fs = projectile(w, at, 1000);
        fs.maxCollideTimes = 1000;
        fs.minCollideInterval = 0;
        fs.checkCollideInterval = 0.1f;  // five frames
        return fs;
    };
    CountingReceiver& first = golem("Golem A", {0, 0, 0});
    CountingReceiver& second = golem("Golem B", {10, 0, 0});
    FlamingSword& a = sturdy({0, 0, 0});
    FlamingSword& b = sturdy({10, 0, 0});
    engine.step();  // both start: the first checks now
    const int start = engine.time().frameCount();
    first.switchOff = &b.gameObject();  // a's next hit switches b off
    engine.runFrames(21);
    std::vector<int> expected;
    for (int k = 0; k <= 20; k += 5) expected.push_back(start + k);
    EXPECT_EQ(first.frames, expected);
    EXPECT_EQ(second.frames, (std::vector<int>{start}));  // b was off before its second check
    a.gameObject().setActive(false);
    engine.runFrames(10);
    EXPECT_EQ(first.frames.size(), expected.size());
}

TEST_F(ProjectileTest, AReceiverThatThrowsIsLoggedAndTheProjectileGoesOn) {
    GameObject& shooter = owner("Player Hero");
    RangedWeapon& w = weaponOf(shooter);
    GameObject& golem = engine.createObject("Golem");
    golem.tag("Fighter");
    golem.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    auto& receiver = golem.addComponent<ThrowingReceiver>();
    LogCapture log;
    FlamingSword& fs = projectile(w, {0, 0, 0}, 3);
    engine.runFor(0.2);
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_TRUE(log.contains("send ReceiveDamage: broken receiver"));
    EXPECT_EQ(w.successiveHitEnemyCount(), 1);
    EXPECT_TRUE(fs.gameObject().component<Collider>()->enabled());
}

TEST_F(ProjectileTest, SceneryIsHurtAndOnlySomeWeaponsFlyThroughIt) {
    struct Case {
        const char* weapon;
        bool removed;
    };
    GameObject& shooter = owner("Player Hero");
    float x = 0;
    for (Case c : {Case{"throwing_gossip", false}, Case{"amulet", true}}) {
        RangedWeapon& w = weaponOf(shooter, c.weapon);
        Fighter& tree = target("ForestCollision 1", {x, 0, 0}, "Untagged");
        FlamingSword& fs = projectile(w, {x, 0, 0}, 5);
        Ref<GameObject> ref(fs.gameObject());
        flashes = 0;
        engine.runFor(0.8);
        EXPECT_EQ(tree.hitPoint(), 99) << c.weapon;
        EXPECT_EQ(flashes, 0) << c.weapon;
        EXPECT_EQ(!ref, c.removed) << c.weapon;
        x += 10;
    }
}

TEST_F(ProjectileTest, EnemyShotsPassThroughEnemiesAndTheirOwnersNamesakes) {
    GameObject& shooter = owner("Enemy Bat");
    RangedWeapon& w = weaponOf(shooter);
    Fighter& other = target("enemy slime", {0, 0, 0});
    Fighter& namesake = target("Enemy Bat", {0, 0, 0}, "Untagged");
    Fighter& hero = target("Hero", {0, 0, 0});
    projectile(w, {0, 0, 0}, 10);
    engine.runFor(0.5);
    EXPECT_EQ(other.hitPoint(), 100);
    EXPECT_EQ(namesake.hitPoint(), 100);
    EXPECT_EQ(hero.hitPoint(), 99);
}

TEST_F(ProjectileTest, AccelerationStopsAtTheMaxAndZeroAccelerationChangesNothing) {
    GameObject& shooter = owner("Player");
    RangedWeapon& w = weaponOf(shooter);
    FlamingSword& falling = projectile(w, {0, 10, 0}, 1);
    falling.x_acc_speed(-0.1f);
    falling.x_max_speed(2);
    FlamingSword& steady = projectile(w, {0, 20, 0}, 1);
    steady.x_max_speed(-5);
    engine.step();
    EXPECT_FLOAT_EQ(falling._x_speed(), 1);  // aimed along the weapon: (1, 0)
    engine.runFor(0.5);
    EXPECT_LT(falling._x_speed(), 0.1f);
    engine.runFor(3);
    // Falls by 0.1 a step and stops once the next step would pass -2.
    EXPECT_NEAR(falling._x_speed(), -1.9f, 1e-3);
    EXPECT_FLOAT_EQ(steady._x_speed(), 1);
}

// The bullet script changes projectiles in flight: each change reaches the next movement step.
TEST_F(ProjectileTest, MotionValuesChangedInFlightReachTheNextStep) {
    GameObject& shooter = owner("Player");
    FlamingSword& fs = projectile(weaponOf(shooter), {0, 10, 0});
    fs.speed(1);
    engine.step();  // aimed along the weapon, (1, 0), and the first step taken
    const Vec3 start = fs.transform().position();
    fs.speedRatio(0);
    engine.runFor(0.5);
    EXPECT_EQ(fs.transform().position(), start);

    fs.speedRatio(2);
    fs._x_speed(0);
    fs._y_speed(-1);
    fs.updateBulletInterval(0.1f);
    engine.runFor(1.01);
    // Ten steps of 2 x 1 x 0.1 down, give or take the step of the frame the change came in.
    Vec3 moved = fs.transform().position() - start;
    EXPECT_FLOAT_EQ(moved.x, 0);
    EXPECT_GE(moved.y, -2.2f);
    EXPECT_LE(moved.y, -1.8f);
}

TEST_F(ProjectileTest, AFixedTargetOnTheProjectileLeavesItsDirection) {
    GameObject& shooter = owner("Enemy Bat");
    RangedWeapon& w = weaponOf(shooter);
    FlamingSword& fs = projectile(w, {3, 4, 0}, 1);
    engine.step();
    fs.useFixedTarget = true;
    fs.targetPosition = fs.transform().position();
    fs._x_speed(0.6f);
    fs._y_speed(0.8f);
    float rotation = fs.transform().localRotation();
    fs.updateSpeed();
    EXPECT_FLOAT_EQ(fs._x_speed(), 0.6f);
    EXPECT_FLOAT_EQ(fs._y_speed(), 0.8f);
    EXPECT_FLOAT_EQ(fs.transform().localRotation(), rotation);
    // Any other target turns it there.
    fs.targetPosition = {3, 0, 0};
    fs.updateSpeed();
    EXPECT_NEAR(fs._x_speed(), 0, 1e-5);
    EXPECT_NEAR(fs._y_speed(), -1, 1e-5);
}

// Movement steps fall due as timed waits end (frames here are 0.02 s), and only while the
// projectile's object is active.
TEST_F(ProjectileTest, MovementStepsFallDueLikeTimedWaitsAndOnlyWhileActive) {
    RangedWeapon& w = weaponOf(owner("Shooter"));
    struct Case {
        float interval;
        int framesPerStep;
    };
    for (Case c : {Case{0.04f, 2}, Case{0.05f, 3}, Case{0.1f, 5}}) {
        SCOPED_TRACE(c.interval);
        FlamingSword& fs = projectile(w, {0, 0, 0});
        fs.speed(1);
        fs.updateBulletInterval(c.interval);
        engine.step();  // started: aimed, the first step taken
        Vec3 at = fs.transform().position();
        EXPECT_NEAR(at.length(), c.interval, 1e-6f);
        std::vector<int> steps, expected;
        for (int frame = 1; frame <= 15; ++frame) {
            engine.step();
            if (!(fs.transform().position() == at)) steps.push_back(frame);
            at = fs.transform().position();
            if (frame % c.framesPerStep == 0) expected.push_back(frame);
        }
        EXPECT_EQ(steps, expected);
        fs.gameObject().setActive(false);
        engine.runFrames(10);
        fs.gameObject().setActive(true);
        engine.runFrames(10);
        EXPECT_EQ(fs.transform().position(), at);  // inactive, it stopped for good
        fs.reset(true);  // a new flight moves again
        engine.runFrames(c.framesPerStep);
        EXPECT_FALSE(fs.transform().position() == at);
        engine.destroy(fs.gameObject());
        engine.step();
    }
}

// A crowd large enough to share its steps out among worker threads lands exactly where steps
// taken one by one put it: each free projectile has a twin under a still holder, whose steps the
// ordered pass takes.
TEST_F(ProjectileTest, ACrowdSteppedByWorkerThreadsLandsWhereStepsInTurnPutIt) {
    ScopedEnv threads("MINICADE_MOTION_THREADS", "4");
    RangedWeapon& w = weaponOf(owner("Shooter"));
    GameObject& holder = engine.createObject("holder");
    constexpr int kPairs = 4500;  // over two lists' shares: the threads take part
    std::vector<std::pair<FlamingSword*, FlamingSword*>> pairs;
    auto make = [&](int i, Vec3 at) -> FlamingSword& {
        FlamingSword& fs = projectile(w, at);
        fs.speed(0.5f + 0.001f * static_cast<float>(i));
        fs.shootDistance = 1000;
        fs.rotationOffset = static_cast<float>(i % 360);
        fs.x_acc_speed(0.01f * static_cast<float>(i % 7 - 3));
        fs.x_max_speed(1.5f);
        // As the arena's shots are: on a layer of their own, looking for one other.
        fs.gameObject().layer(layers::Bullet);
        fs.filter = ContactFilter::layers(layerMask("Player"));
        return fs;
    };
    for (int i = 0; i < kPairs; ++i) {
        Vec3 at{static_cast<float>(i % 60) * 0.3f - 9, static_cast<float>(i / 60) * 0.2f - 7, 0};
        FlamingSword& free = make(i, at);
        FlamingSword& twin = make(i, at);
        twin.transform().setParent(&holder.transform());
        pairs.emplace_back(&free, &twin);
    }
    engine.runFor(0.6);
    int moved = 0;
    for (auto [free, twin] : pairs) {
        ASSERT_TRUE(free->transform().movesMuted() || !free->gameObject().activeInHierarchy());
        EXPECT_EQ(free->transform().position(), twin->transform().position());
        EXPECT_EQ(free->_x_speed(), twin->_x_speed());
        moved += free->transform().position().length() > 0 ? 1 : 0;
    }
    EXPECT_EQ(moved, kPairs);
}

TEST_F(ProjectileTest, AReturningProjectileComesBackAndEndsAtThePlayer) {
    player->transform().position({0, 0, 0});
    GameObject& shooter = owner("Player");
    RangedWeapon& w = weaponOf(shooter);
    w.canReturn = true;
    FlamingSword& fs = projectile(w, {0, 0, 0}, 1);
    fs.speed(4);
    fs.shootDistance = 2;  // half a second of life
    Ref<GameObject> ref(fs.gameObject());
    engine.runFor(0.25);
    float out = fs.transform().position().x;
    EXPECT_GT(out, 0.8f);
    engine.runFor(0.5);
    EXPECT_LT(fs.transform().position().x, out);
    // Steps of 0.16 units would straddle a 0.05 reach for ever; it ends within a step instead,
    // and age alone never removes it.
    engine.runFor(1.5);
    EXPECT_FALSE(ref);
}

}  // namespace

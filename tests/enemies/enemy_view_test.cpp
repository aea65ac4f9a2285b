// What an enemy shows and senses: the off-screen culling of its parts, the state indicator by
// hit-point ratio, the hit-box query for the player and the hand aimed at the attack target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "enemies/Enemy.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/DropShadow.h"

using namespace minicade;

namespace {

// Sets an idle enemy before a fixed camera and checks what its timed routines do to its parts, its
// contact flag and its hand. Chasing, patrolling and regeneration are off, so the enemy stays
// where a test puts it. The tests change a position or a field, let enough game time pass for the
// next tick, and only then read the result. Rows of a table share one engine and enemy, so rows
// that create objects destroy them before the next row.
struct EnemyView : ::testing::Test {
    Engine engine;
    main::Enemy* enemy = nullptr;
    GameObject* shadow = nullptr;

    // A main camera at the origin and an idle enemy with every part the culling switches.
    void SetUp() override {
        GameObject& cam = engine.createObject("Main Camera");
        cam.tag("MainCamera");
        cam.transform().position({0, 0, -10});
        cam.addComponent<Camera>();
        engine.system<Input>().screenSize({1280, 720});

        GameObject& o = engine.createObject("Enemy");
        o.addComponent<SpriteRenderer>();
        o.addComponent<Animator>();
        o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        auto& drop = o.addComponent<DropShadow>();
        engine.createObject("HitBox", &o).addComponent<BoxCollider>(Vec2{0.3f, 0.3f}).isTrigger(true);
        // Added after the renderer, the colliders and the child hit box, so these exist when the
        // enemy starts.
        enemy = &o.addComponent<main::Enemy>();
        enemy->chasePlayer = false;
        enemy->enableChasing = false;
        enemy->enablePatrolling = false;
        enemy->enableHpRegen = false;
        engine.step();
        // Made after the hit box, which therefore stays child 0 of the enemy; a test below relies
        // on that.
        shadow = &engine.createObject("Shadow", &o);
        drop.shadow = *shadow;
    }
    // Gives one answer for all five parts. If they disagree it records a failure, prints the five
    // states and still returns the renderer's, so the calling test goes on.
    bool partsShown() const {
        bool renderer = enemy->spriteRenderer->enabled(), anim = enemy->animator->enabled();
        bool body = enemy->BoxCollider->enabled(), box = enemy->hitBox->enabled(), drop = shadow->activeSelf();
        EXPECT_TRUE(renderer == anim && anim == body && body == box && box == drop)
            << renderer << anim << body << box << drop;
        return renderer;
    }
};

struct CullStep {
    const char* what;
    Vec3 at;
    bool shown;
};

TEST_F(EnemyView, OffScreenEnemiesHaveTheirPartsSwitchedOffWithinATenthOfASecond) {
    engine.runFor(1.05);  // the culling begins after 1 s
    // The order matters: each row starts from the state the last one left, so the parts go off, on
    // and off again.
    const CullStep steps[] = {
        {"on screen", {0, 0, 0}, true},
        {"far right", {100, 0, 0}, false},
        {"back in view", {1, 1, 0}, true},
        {"below", {0, -50, 0}, false},
    };
    for (const CullStep& s : steps) {
        enemy->transform().position(s.at);
        engine.runFor(0.11);
        EXPECT_EQ(partsShown(), s.shown) << s.what;
    }
}

TEST_F(EnemyView, CullingLeavesPartsThatWereOffAtTheStartAlone) {
    // The fixture has already stepped the enemy, so the remembered start state is set by hand
    // together with the renderer itself.
    enemy->spriteRendererEnabledOriginal = false;
    enemy->spriteRenderer->enabled(false);
    enemy->transform().position({100, 0, 0});
    // Long enough for the culling to begin at 1 s and act while the enemy is out of view.
    engine.runFor(1.2);
    enemy->transform().position({});
    engine.runFor(0.11);
    EXPECT_FALSE(enemy->spriteRenderer->enabled());
    // The animator was on at the start, so it has to be on in view; only the sprite is left alone.
    EXPECT_TRUE(enemy->animator->enabled());
}

TEST_F(EnemyView, CullingEndsOnceTheEnemyIsDead) {
    engine.runFor(1.05);
    // Set directly, without a lethal hit, so no death sequence touches the sprite. The short run
    // after it lets the routine see the flag before the enemy leaves the view; about five more
    // culling intervals then pass without switching anything off.
    enemy->isAlive = false;
    engine.runFor(0.11);
    enemy->transform().position({100, 0, 0});
    engine.runFor(0.5);
    EXPECT_TRUE(enemy->spriteRenderer->enabled());
}

struct BirthPhase {
    double at;
    bool shown;  // sprite, own collider and drop shadow
    bool behaving;
};

TEST_F(EnemyView, ABornEnemyIsHiddenForTwoSecondsAndBehavesOneSecondLater) {
    GameObject& o = engine.createObject("Boss");
    o.addComponent<SpriteRenderer>();
    o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    auto& drop = o.addComponent<DropShadow>();
    auto& particle = o.addComponent<ParticleEffect>();
    auto& boss = o.addComponent<main::Enemy>();
    // Set before the first step, so the enemy has its particle when it starts.
    boss.birthParticle = particle;
    boss.chasePlayer = false;
    // A looping effect does not run out by itself, so the end of the emission has to come from the
    // enemy.
    particle.settings.looping = true;
    particle.play();
    double born = engine.time().time();
    const BirthPhase phases[] = {{0.1, false, false}, {1.95, false, false}, {2.05, true, false}, {3.1, true, true}};
    for (const BirthPhase& p : phases) {
        engine.runFor(born + p.at - engine.time().time());
        EXPECT_EQ(boss.spriteRenderer->enabled(), p.shown) << "at " << p.at;
        // The culling brings the sprite back only if this flag is set, so it has to turn true
        // together with the sprite; otherwise a boss that left the view once would stay invisible.
        EXPECT_EQ(boss.spriteRendererEnabledOriginal, p.shown) << "at " << p.at;
        EXPECT_EQ(boss.BoxCollider->enabled(), p.shown) << "at " << p.at;
        EXPECT_EQ(drop.enabled(), p.shown) << "at " << p.at;
        EXPECT_EQ(particle.isEmitting(), !p.shown) << "at " << p.at;
        EXPECT_EQ(boss.enableBehave, p.behaving) << "at " << p.at;
    }
}

struct RatioCase {
    int hitPoints, maximum;
    float ratio;
    int sprite;
};

TEST_F(EnemyView, TheIndicatorShowsTheSecondSpriteBelowHalfHitPoints) {
    auto full = std::make_shared<Sprite>(), low = std::make_shared<Sprite>();
    auto& indicator = engine.createObject("State", &enemy->gameObject()).addComponent<SpriteRenderer>();
    enemy->enemyStateSprite = indicator;
    enemy->stateSprites = {full, low};
    // Exactly half, 5 of 10, still shows the first sprite; 4 of 10 shows the second. A maximum of
    // 0 gives the ratio 0 instead of a division by zero, even with 5 hit points.
    const RatioCase cases[] = {
        {10, 10, 1, 0}, {5, 10, 0.5f, 0}, {4, 10, 0.4f, 1}, {1, 3, 1 / 3.f, 1}, {0, 0, 0, 1}, {5, 0, 0, 1},
    };
    for (const RatioCase& c : cases) {
        enemy->_maxHitPoint = c.maximum;
        enemy->hitPoint(c.hitPoints);
        EXPECT_FLOAT_EQ(main::hitPointRatio(*enemy), c.ratio) << c.hitPoints << "/" << c.maximum;
        // Opened anew for each row, after the hit points are set, so the sprite matches the
        // current ratio.
        enemy->OpenStateSprite();
        EXPECT_TRUE(indicator.enabled());
        EXPECT_EQ(indicator.sprite(), c.sprite == 0 ? full : low) << c.hitPoints << "/" << c.maximum;
        enemy->CloseStateSprite();
        EXPECT_FALSE(indicator.enabled());
    }
}

struct ContactCase {
    const char* name;
    const char* tag;
    Vec3 at;
    bool colliding;
};

TEST_F(EnemyView, OnlyTheFighterTaggedPlayerInTheHitBoxCountsAsTouching) {
    // Each later row differs from the first in one thing, the tag, the name or the distance, so
    // each condition is shown to be needed on its own.
    const ContactCase cases[] = {
        {"Player", "Fighter", {0.1f, 0, 0}, true},
        {"Player", "Untagged", {0.1f, 0, 0}, false},
        {"Crate", "Fighter", {0.1f, 0, 0}, false},
        {"Player", "Fighter", {2, 0, 0}, false},
    };
    for (const ContactCase& c : cases) {
        GameObject& o = engine.createObject(c.name);
        o.tag(c.tag);
        o.transform().position(c.at);
        o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        engine.runFor(0.3);  // the first tick comes after 0.25 s
        EXPECT_EQ(enemy->collidingWithPlayer, c.colliding) << c.name << " " << c.tag;
        // A player left in place would keep the flag true for the rows after it.
        engine.destroy(o);
        engine.step();
    }
}

// A hit box set off from the enemy, scaled and turned with it, finds the player at its far corner
// (and not just beyond it): the check skips the query only where nothing can be near.
TEST_F(EnemyView, AnOffsetScaledTurnedHitBoxFindsThePlayerAtItsFarCorner) {
    Transform& self = enemy->transform();
    self.localScale({2, 2, 1});
    self.rotation(90);
    auto* box = self.child(0).gameObject().component<BoxCollider>();
    // The offset is scaled as well as turned: (1, 0) becomes (2, 0), and a quarter turn takes it
    // to (0, 2).
    box->offset({1, 0});     // turned with the enemy: the box's centre stands at (0, 2)
    box->size({0.5f, 1.5f});  // scaled: 1 wide along y, 3 tall along x, corners at x ±1.5, y 1.5 / 2.5
    const ContactCase cases[] = {
        {"Player", "Fighter", {1.55f, 2.55f, 0}, true},   // its box overlaps the corner at (1.5, 2.5)
        {"Player", "Fighter", {1.7f, 2.7f, 0}, false},    // just beyond it
        {"Player", "Fighter", {-1.55f, 1.45f, 0}, true},  // the opposite corner
        {"Player", "Fighter", {0, 0, 0}, false},          // where the enemy stands, off the box
    };
    for (const ContactCase& c : cases) {
        GameObject& o = engine.createObject(c.name);
        o.tag(c.tag);
        o.transform().position(c.at);
        // This box reaches 0.1 to each side: centred at (1.55, 2.55) it starts at (1.45, 2.45) and
        // covers the corner, while at (1.7, 2.7) it starts at (1.6, 2.6) and misses it.
        o.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
        engine.runFor(0.3);
        EXPECT_EQ(enemy->collidingWithPlayer, c.colliding) << c.at.x << "," << c.at.y;
        engine.destroy(o);
        engine.step();
    }
}

TEST_F(EnemyView, WhileTouchingThePlayerTheChaseIssuesNoMotorCommand) {
    GameObject& p = engine.createObject("Player");
    p.tag("Fighter");
    // The hit box reaches 0.15 and the player's box 0.1, so at a distance of 0.2 they overlap.
    p.transform().position({0.2f, 0, 0});
    p.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    enemy->enableChasing = true;
    enemy->chaseLength = 3;
    enemy->chaseTargetPosition = {0.2f, 0, 0};
    engine.runFor(0.35);
    // Both must hold first: an enemy that is not chasing would have no motion either, and the last
    // check would prove nothing.
    ASSERT_TRUE(enemy->chasing);
    ASSERT_TRUE(enemy->collidingWithPlayer);
    EXPECT_EQ(enemy->moveDelta, Vec3{});
}

struct AimCase {
    Vec3 target;
    float scaleX;
    float degrees;
};

TEST_F(EnemyView, TheHandAimsAtTheAttackTargetTurnedRoundWhenTheEnemyIsMirrored) {
    GameObject& hand = engine.createObject("Hand", &enemy->gameObject());
    enemy->hand = hand;
    enemy->rotateHand = true;
    enemy->enableAttackTargetPosition_ = true;
    // The angle is the target's direction, with 180 added when mirrored: (1, 1) lies at 45 and
    // gives 225, (0, -1) lies at -90 and gives 90.
    const AimCase cases[] = {{{0, 2, 0}, 1, 90}, {{-1, 0, 0}, 1, 180}, {{1, 1, 0}, -1, 225}, {{0, -1, 0}, -1, 90}};
    for (const AimCase& c : cases) {
        enemy->attackTargetPosition = c.target;
        enemy->transform().localScale({c.scaleX, 1, 1});
        engine.runFor(0.35);
        // Compares directions rather than numbers: -180 and 180 differ by a full turn, which the
        // remainder reduces to 0.
        float turned = std::remainder(hand.transform().rotation() - c.degrees, 360.f);
        EXPECT_NEAR(turned, 0, 1e-3) << c.target.x << "," << c.target.y << " scale " << c.scaleX;
    }
}

}  // namespace

// Queries, casts and bodies of the physics world on a headless engine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/PhysicsBody.h"

using namespace minicade;

namespace {

struct PhysicsTest : ::testing::Test {
    Engine engine;
    PhysicsWorld& physics = engine.system<PhysicsWorld>();

    BoxCollider& box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, int layer = layers::Default) {
        GameObject& o = engine.createObject(name);
        o.layer(layer);
        o.transform().position(Vec3(at));
        return o.addComponent<BoxCollider>(size);
    }

    std::vector<std::string> names(std::span<Collider*> found, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(found[static_cast<size_t>(i)]->gameObject().name());
        return out;
    }
};

TEST_F(PhysicsTest, OverlapFillsTheCallersBufferInInstanceOrderAndDropsTheRest) {
    auto& probe = box("probe", {0, 0}, {10, 10});
    for (int i = 0; i < 14; ++i) box("hit" + std::to_string(i), {float(i % 4) - 2, float(i / 4) - 2}, {0.5f, 0.5f});
    box("far", {50, 0});
    std::array<Collider*, 10> hits{};
    int n = physics.overlapCollider(probe, {}, hits);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(names(hits, n), (std::vector<std::string>{"hit0", "hit1", "hit2", "hit3", "hit4", "hit5", "hit6",
                                                         "hit7", "hit8", "hit9"}));
}

// How far an outline reaches from its object's origin, turned any way.
TEST_F(PhysicsTest, AnOutlinesReachIsItsFarthestPointFromItsObjectAtTheScaleAsked) {
    auto& tilted = box("tilted", {50, 0}, {2, 2});
    tilted.offset({1, 0});
    EXPECT_NEAR(tilted.reach({1, 1}), std::sqrt(5.f), 1e-5);  // the far corners at (2, ±1)
    EXPECT_NEAR(tilted.reach({-0.5f, 0.5f}), std::sqrt(1.25f), 1e-5);  // mirrored: (-1, ±0.5)
    EXPECT_NEAR(engine.createObject("ring").addComponent<CircleCollider>(0.5f).reach({2, 2}), 1, 1e-5);
}

TEST_F(PhysicsTest, OverlapNeverReportsTheQueryingColliderNorDisabledOnes) {
    auto& probe = box("probe", {0, 0});
    auto& disabled = box("disabled", {0.2f, 0});
    auto& inactive = box("inactive", {0, 0.2f});
    box("seen", {-0.2f, 0});
    disabled.enabled(false);
    inactive.gameObject().setActive(false);
    std::array<Collider*, 10> hits{};
    int n = physics.overlapCollider(probe, {}, hits);
    EXPECT_EQ(names(hits, n), std::vector<std::string>{"seen"});
    EXPECT_EQ(physics.overlapPoint({0.2f, 0}), &probe);
}

TEST_F(PhysicsTest, FiltersSelectByLayerAndTrigger) {
    auto& probe = box("probe", {0, 0}, {4, 4});
    box("enemy", {1, 0}, {1, 1}, layers::Enemy);
    box("wall", {-1, 0}, {1, 1}, layers::Wall);
    box("zone", {0, 1}, {1, 1}, layers::Enemy).isTrigger(true);
    struct Case {
        ContactFilter filter;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {{}, {"enemy", "wall", "zone"}},
        {ContactFilter::noTriggers(), {"enemy", "wall"}},
        {ContactFilter::layers(layerMask("Enemy")), {"enemy", "zone"}},
        {ContactFilter::layers(layerMask("Enemy"), false), {"enemy"}},
        {ContactFilter::layers(layerMask("Wall", "Player")), {"wall"}},
        // A mask that is not switched on does not filter.
        {{layerMask("Player"), false, true}, {"enemy", "wall", "zone"}},
    };
    for (auto& c : cases) {
        std::array<Collider*, 10> hits{};
        EXPECT_EQ(names(hits, physics.overlapCollider(probe, c.filter, hits)), c.expected);
    }
}

// Colliders are looked up by the layer and kind they have at the query, however they got them.
TEST_F(PhysicsTest, FiltersSeeLayerAndTriggerChangesMadeAfterTheColliderJoined) {
    auto& probe = box("probe", {0, 0}, {4, 4});
    auto& other = box("other", {1, 0}, {1, 1}, layers::Enemy);
    auto found = [&](ContactFilter filter) {
        std::array<Collider*, 4> hits{};
        return names(hits, physics.overlapCollider(probe, filter, hits));
    };
    using Names = std::vector<std::string>;
    const ContactFilter enemies = ContactFilter::layers(layerMask("Enemy"));
    const ContactFilter walls = ContactFilter::layers(layerMask("Wall"));
    EXPECT_EQ(found(enemies), Names{"other"});

    other.gameObject().layer(layers::Wall);
    EXPECT_EQ(found(enemies), Names{});
    EXPECT_EQ(found(walls), Names{"other"});

    // A layer outside 0..31 is in no mask, yet an unmasked query still finds it.
    other.gameObject().layer(40);
    EXPECT_EQ(found(ContactFilter::layers(kAllLayers)), Names{});
    EXPECT_EQ(found({}), Names{"other"});

    other.gameObject().layer(layers::Wall);
    other.isTrigger(true);
    EXPECT_EQ(found(ContactFilter::layers(layerMask("Wall"), false)), Names{});
    EXPECT_EQ(found(walls), Names{"other"});
    other.isTrigger(false);
    EXPECT_EQ(found(ContactFilter::layers(layerMask("Wall"), false)), Names{"other"});
}

// A trigger made solid blocks bodies; made a trigger again, it lets them through.
TEST_F(PhysicsTest, ATriggerMadeSolidBlocksAndMadeATriggerAgainDoesNot) {
    auto& gate = box("gate", {3, 0}, {1, 4});
    gate.isTrigger(true);
    gate.isTrigger(false);
    GameObject& hero = engine.createObject("hero");
    hero.addComponent<BoxCollider>(Vec2{1, 1});
    auto& body = hero.addComponent<PhysicsBody>();
    body.velocity({5, 0});
    engine.runFor(1);
    EXPECT_NEAR(hero.transform().position().x, 2, 0.02f);
    gate.isTrigger(true);
    body.velocity({5, 0});
    engine.runFor(1);
    EXPECT_GT(hero.transform().position().x, 4);
}

TEST_F(PhysicsTest, ShapesAreWhereTheirTransformsAreAtTheQuery) {
    auto& mover = box("mover", {0, 0});
    auto& child = engine.createObject("child", &mover.gameObject()).addComponent<CircleCollider>(0.25f);
    child.transform().localPosition({2, 0, 0});
    engine.runFrames(3);
    std::array<Collider*, 4> hits{};
    // Moved by its transform without a step in between: seen at the new place, not at the old.
    mover.transform().position({10, 10, 0});
    EXPECT_EQ(physics.overlapPoint({10, 10}), &mover);
    EXPECT_EQ(physics.overlapPoint({12, 10}), &child);
    EXPECT_EQ(physics.overlapBox({0, 0}, {1, 1}, 0, {}, hits), 0);
    EXPECT_EQ(physics.overlapPoint({2, 0}), nullptr);
    // Turned and scaled with the object.
    mover.transform().rotation(45);
    EXPECT_EQ(physics.overlapPoint({10.65f, 10}), &mover);
    mover.transform().rotation(0);
    mover.transform().localScale({3, 1, 1});
    EXPECT_EQ(physics.overlapPoint({11.4f, 10}), &mover);
    EXPECT_EQ(physics.overlapPoint({16, 10}), &child);
}

TEST_F(PhysicsTest, ALongStillColliderMovedFarIsFoundByTheVeryNextQuery) {
    auto& statue = box("statue", {0, 0});
    auto& holder = engine.createObject("holder");
    holder.transform().position({0, 50, 0});
    auto& carried = box("carried", {0, 50});
    carried.transform().setParent(&holder.transform());
    engine.runFor(2);
    statue.transform().position({30, 0, 0});
    EXPECT_EQ(physics.overlapPoint({30, 0}), &statue);
    EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
    engine.time().timeScale(0);  // no physics steps: the query alone must see the move
    engine.step();
    holder.transform().position({-30, 50, 0});
    engine.step();
    EXPECT_EQ(physics.overlapPoint({-30, 50}), &carried);
}

// Silent triggers (projectiles) are brought to their transforms only when a query asks for
// triggers of their layer; whatever happens to one meanwhile, every query sees it where it is.
TEST_F(PhysicsTest, SilentTriggersAreWhereTheirTransformsAreWhenATriggerQueryLooks) {
    auto& shot = box("shot", {0, 0}, {0.5f, 0.5f}, layers::Bullet);
    shot.isTrigger(true);
    shot.reportsContacts(false);
    GameObject& holder = engine.createObject("holder");
    auto& carried = engine.createObject("carried", &holder).addComponent<CircleCollider>(0.25f);
    carried.gameObject().layer(layers::Bullet);
    carried.isTrigger(true);
    carried.reportsContacts(false);
    const ContactFilter bullets = ContactFilter::layers(layerMask("Bullet"));
    engine.runFrames(2);
    for (int i = 1; i <= 30; ++i) {  // moves over many frames that nobody asks about
        shot.transform().position({0.5f * static_cast<float>(i), 0, 0});
        holder.transform().position({0, 0.5f * static_cast<float>(i), 0});
        engine.step();
    }
    // Its own query sees it where it is, and so do the queries for it after that.
    box("target", {15, 0}, {1, 1}, layers::Enemy);
    std::array<Collider*, 2> hits{};
    ASSERT_EQ(physics.overlapCollider(shot, ContactFilter::layers(layerMask("Enemy")), hits), 1);
    EXPECT_EQ(hits[0]->gameObject().name(), "target");
    EXPECT_EQ(physics.overlapPoint({15, 0}, bullets), &shot);
    EXPECT_EQ(physics.overlapPoint({0, 0}, bullets), nullptr);
    EXPECT_EQ(physics.overlapPoint({0, 15}, bullets), &carried);
    EXPECT_EQ(physics.overlapPoint({15, 0}, ContactFilter::layers(layerMask("Bullet"), false)), nullptr);

    // Moved, then moved to another layer: found under the new one only.
    shot.transform().position({-5, 0, 0});
    engine.step();
    shot.gameObject().layer(layers::Enemy);
    EXPECT_EQ(physics.overlapPoint({-5, 0}, bullets), nullptr);
    EXPECT_EQ(physics.overlapPoint({-5, 0}, ContactFilter::layers(layerMask("Enemy"))), &shot);

    // Moved, then made to report contacts: it pairs where it stands, not where it was.
    GameObject& zone = engine.createObject("zone");
    zone.transform().position({20, 20, 0});
    zone.addComponent<BoxCollider>(Vec2{1, 1});
    zone.addComponent<PhysicsBody>().bodyType(BodyType::Kinematic);
    carried.transform().localPosition({20, 20 - holder.transform().position().y, 0});
    engine.step();
    carried.reportsContacts(true);
    engine.step();
    EXPECT_EQ(physics.triggerContactCount(), 1);

    // Destroyed while waiting to be synced: nothing is left behind.
    holder.transform().position({0, 0, 0});
    engine.step();
    engine.destroy(holder);
    engine.step();
    EXPECT_EQ(physics.overlapPoint({0, 0}, {}), nullptr);
}

// Moves of a subtree where everything waits for a query are not even listed; whatever joins it
// later (a solid collider on a child made since, an object with a solid collider put under it)
// follows its moves again.
TEST_F(PhysicsTest, WhatJoinsASilentSubtreeFollowsItsMoves) {
    GameObject& holder = engine.createObject("holder");
    holder.layer(layers::Bullet);
    auto& shot = holder.addComponent<CircleCollider>(0.25f);
    shot.isTrigger(true);
    shot.reportsContacts(false);
    engine.createObject("glow", &holder);
    auto glide = [&](float x) {
        holder.transform().position({x, 0, 0});
        engine.step();
    };
    for (int i = 1; i <= 5; ++i) glide(static_cast<float>(i));

    // A solid collider on a child that was made while the holder's moves went unlisted.
    GameObject& blade = engine.createObject("blade", &holder);
    blade.transform().localPosition({0, 3, 0});
    engine.step();
    auto& bladeBox = blade.addComponent<BoxCollider>(Vec2{1, 1});
    glide(10);
    EXPECT_EQ(physics.overlapPoint({10, 3}), &bladeBox);
    EXPECT_EQ(physics.overlapPoint({5, 3}), nullptr);

    // A solid object moved under a silent one.
    GameObject& second = engine.createObject("second");
    second.layer(layers::Bullet);
    auto& quiet = second.addComponent<CircleCollider>(0.25f);
    quiet.isTrigger(true);
    quiet.reportsContacts(false);
    for (int i = 1; i <= 3; ++i) {
        second.transform().position({-static_cast<float>(i), -10, 0});
        engine.step();
    }
    GameObject& wall = engine.createObject("wall");
    wall.transform().position({-3, -8, 0});
    auto& wallBox = wall.addComponent<BoxCollider>(Vec2{1, 1});
    engine.step();
    wall.transform().setParent(&second.transform());
    engine.step();
    second.transform().position({-20, -10, 0});
    engine.step();
    EXPECT_EQ(physics.overlapPoint({-20, -8}), &wallBox);

    // The silent ones, found by a trigger query where they are.
    const ContactFilter bullets = ContactFilter::layers(layerMask("Bullet"));
    EXPECT_EQ(physics.overlapPoint({10, 0}, bullets), &shot);
    EXPECT_EQ(physics.overlapPoint({-20, -10}, bullets), &quiet);
}

// The index's look at a rectangle: what the filter lets through near it, where the transforms
// put it now (moved since the last query, switched on, waiting silent triggers), and nothing
// the filter leaves out.
TEST_F(PhysicsTest, MayTouchSeesWhatTheFilterLetsThroughNearTheAreaWhereItIsNow) {
    const ContactFilter players = ContactFilter::layers(layerMask("Player"));
    const ContactFilter solidPlayers = ContactFilter::layers(layerMask("Player"), false);
    const Rect area{-1, -1, 2, 2};
    auto& player = box("player", {10, 0}, {0.5f, 0.5f}, layers::Player);
    box("bystander", {0, 0}, {0.5f, 0.5f}, layers::Enemy);
    engine.step();
    EXPECT_FALSE(physics.mayTouch(area, players));
    player.transform().position({1.2f, 0, 0});  // its box reaches into the area
    EXPECT_TRUE(physics.mayTouch(area, players));
    EXPECT_FALSE(physics.mayTouch({-1, -1, 2, 2}, ContactFilter::layers(layerMask("Bullet"))));
    player.enabled(false);
    EXPECT_FALSE(physics.mayTouch(area, players));
    player.enabled(true);
    EXPECT_TRUE(physics.mayTouch(area, players));

    // A silent trigger waits for a trigger query: looked for with triggers, it is seen.
    player.transform().position({30, 0, 0});
    auto& shield = box("shield", {0.5f, 0.5f}, {0.5f, 0.5f}, layers::Player);
    shield.isTrigger(true);
    shield.reportsContacts(false);
    engine.step();
    EXPECT_FALSE(physics.mayTouch(area, solidPlayers));
    EXPECT_TRUE(physics.mayTouch(area, players));
    // A rectangle that is not a number tells nothing: the query must look.
    const float nan = std::nanf("");
    EXPECT_TRUE(physics.mayTouch({nan, 0, 1, 1}, solidPlayers));
}

// A walker with a solid body and a silent hit box as its child: the hit box waits while the
// walker's moves are synced, and is not looked at again at each move. Whatever makes it matter
// since (a solid collider on it, a layer of its own, a trigger query of its layer) is seen where
// the walker has gone.
TEST_F(PhysicsTest, AWalkersSilentChildWaitsThroughItsMovesAndIsFoundWhereItWent) {
    const ContactFilter enemies = ContactFilter::layers(layerMask("Enemy"));
    const ContactFilter solidEnemies = ContactFilter::layers(layerMask("Enemy"), false);
    auto& body = box("walker", {0, 0}, {0.5f, 0.5f}, layers::Enemy);
    GameObject& walker = body.gameObject();
    GameObject& hitBox = engine.createObject("hit box", &walker);
    hitBox.layer(layers::Enemy);
    hitBox.transform().localPosition({0, 2, 0});
    auto& hit = hitBox.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    hit.isTrigger(true);
    hit.reportsContacts(false);
    auto walk = [&](float x) {
        walker.transform().position({x, 0, 0});
        engine.step();
    };
    for (int i = 1; i <= 4; ++i) walk(static_cast<float>(i));
    EXPECT_EQ(physics.overlapPoint({4, 0}, solidEnemies), &body);
    EXPECT_EQ(physics.overlapPoint({4, 2}, enemies), &hit);
    EXPECT_EQ(physics.overlapPoint({1, 2}, enemies), nullptr);

    // Found by the query, it follows the walker's moves again, then waits once more.
    walk(6);
    walk(7);
    EXPECT_EQ(physics.overlapPoint({7, 2}, enemies), &hit);

    // Moved to a layer of its own while the walker walks on: found there, not on the old one.
    walk(8);
    hitBox.layer(layers::Bullet);
    walk(9);
    EXPECT_EQ(physics.overlapPoint({9, 2}, ContactFilter::layers(layerMask("Bullet"))), &hit);
    EXPECT_EQ(physics.overlapPoint({9, 2}, enemies), nullptr);

    // A solid collider added on a grandchild under the waiting hit box follows the walk.
    walk(10);
    GameObject& spike = engine.createObject("spike", &hitBox);
    spike.layer(layers::Enemy);
    spike.transform().localPosition({0, 1, 0});
    auto& spikeBox = spike.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    walk(11);
    walk(12);
    EXPECT_EQ(physics.overlapPoint({12, 3}, solidEnemies), &spikeBox);
    EXPECT_EQ(physics.overlapPoint({10, 3}, solidEnemies), nullptr);
}

// A silent trigger switched on again (a pooled shot taken anew) enters the index only when a
// trigger query of its layer looks, and is then found where it stands, moved or not.
TEST_F(PhysicsTest, ASilentTriggerSwitchedOnIsFoundByTheFirstTriggerQueryOfItsLayer) {
    const ContactFilter bullets = ContactFilter::layers(layerMask("Bullet"));
    const ContactFilter enemies = ContactFilter::layers(layerMask("Enemy"));
    auto& still = box("still", {2, 0}, {0.5f, 0.5f}, layers::Bullet);
    auto& moved = box("moved", {4, 0}, {0.5f, 0.5f}, layers::Bullet);
    auto& relayered = box("relayered", {6, 0}, {0.5f, 0.5f}, layers::Bullet);
    for (BoxCollider* c : {&still, &moved, &relayered}) {
        c->isTrigger(true);
        c->reportsContacts(false);
    }
    engine.step();
    for (BoxCollider* c : {&still, &moved, &relayered}) c->enabled(false);
    engine.step();
    for (BoxCollider* c : {&still, &moved, &relayered}) c->enabled(true);
    moved.transform().position({4, 3, 0});
    relayered.gameObject().layer(layers::Enemy);
    engine.step();
    EXPECT_EQ(physics.overlapPoint({6, 0}, enemies), &relayered);  // before any query of its old layer
    EXPECT_EQ(physics.overlapPoint({2, 0}, ContactFilter::layers(layerMask("Bullet"), false)), nullptr);
    EXPECT_EQ(physics.overlapPoint({2, 0}, bullets), &still);
    EXPECT_EQ(physics.overlapPoint({4, 3}, bullets), &moved);
    EXPECT_EQ(physics.overlapPoint({4, 0}, bullets), nullptr);
    EXPECT_EQ(physics.overlapPoint({6, 0}, bullets), nullptr);
    // Switched off before any query looked: nothing is left behind.
    still.enabled(false);
    still.enabled(true);
    still.gameObject().setActive(false);
    EXPECT_EQ(physics.overlapPoint({2, 0}, bullets), nullptr);
}

// A query brings up to date only the layers it looks at; a move stands for every layer under the
// moved transform, so a query of any of them sees it, whatever other queries came first.
TEST_F(PhysicsTest, AMoveIsSeenByTheQueriesOfEveryLayerUnderTheMovedTransform) {
    const ContactFilter enemies = ContactFilter::layers(layerMask("Enemy"));
    const ContactFilter walls = ContactFilter::layers(layerMask("Blocking"));
    GameObject& holder = engine.createObject("holder");
    GameObject& arm = engine.createObject("arm", &holder);
    arm.layer(layers::Enemy);
    arm.transform().localPosition({0, 2, 0});
    auto& armBox = arm.addComponent<BoxCollider>(Vec2{1, 1});
    engine.step();

    holder.transform().position({10, 0, 0});
    EXPECT_EQ(physics.overlapPoint({10, 2}, walls), nullptr);  // leaves the move for later
    EXPECT_EQ(physics.overlapPoint({10, 2}, enemies), &armBox);
    EXPECT_EQ(physics.overlapPoint({0, 2}, enemies), nullptr);

    // Moved, and then put on another layer in the same frame: seen under the new layer only.
    auto& mover = box("mover", {0, -5});
    engine.step();
    mover.transform().position({5, -5, 0});
    EXPECT_EQ(physics.overlapPoint({5, -5}, walls), nullptr);
    mover.gameObject().layer(layers::Enemy);
    EXPECT_EQ(physics.overlapPoint({5, -5}, enemies), &mover);
    EXPECT_EQ(physics.overlapPoint({5, -5}, ContactFilter::layers(layerMask("Default"))), nullptr);

    // A child made under a moved parent, on a layer the parent never had.
    GameObject& hand = engine.createObject("hand", &mover.gameObject());
    hand.layer(layers::Blocking);
    auto& handBox = hand.addComponent<BoxCollider>(Vec2{1, 1});
    engine.step();
    mover.transform().position({20, -5, 0});
    EXPECT_EQ(physics.overlapPoint({20, -5}, ContactFilter::layers(layerMask("Default"))), nullptr);
    EXPECT_EQ(physics.overlapPoint({20, -5}, walls), &handBox);
}

TEST_F(PhysicsTest, ShapesOfEveryKindOverlapWhereTheirOutlinesAre) {
    box("box", {0, 0}, {2, 1});
    engine.createObject("circle").addComponent<CircleCollider>(0.5f).offset({5, 0});
    engine.createObject("capsule").addComponent<CapsuleCollider>(Vec2{1, 3}, CapsuleCollider::Direction::Vertical).offset({10, 0});
    // An L shape: concave, cut into convex pieces.
    engine.createObject("polygon").addComponent<PolygonCollider>(
        std::vector<Vec2>{{20, 0}, {22, 0}, {22, 1}, {21, 1}, {21, 2}, {20, 2}});
    struct Probe {
        Vec2 point;
        const char* expected;
    } probes[] = {{{0.99f, 0.49f}, "box"},    {{1.01f, 0}, nullptr},      {{5.45f, 0}, "circle"},
                  {{5.4f, 0.4f}, nullptr},    {{10, 1.45f}, "capsule"},   {{10.45f, 1.45f}, nullptr},
                  {{21.5f, 0.5f}, "polygon"}, {{21.5f, 1.5f}, nullptr},   {{20.5f, 1.5f}, "polygon"}};
    for (auto& p : probes) {
        Collider* found = physics.overlapPoint(p.point);
        EXPECT_EQ(found ? found->gameObject().name() : "", p.expected ? p.expected : "") << p.point.x << "," << p.point.y;
    }
}

TEST_F(PhysicsTest, BoxCastHitsMissesStartsInsideAndHonoursTheMask) {
    box("wall", {5, 0}, {1, 4}, layers::Blocking);
    box("pickup", {2.5f, 0}, {0.5f, 0.5f}, layers::Pickup);
    uint32_t blocking = layerMask("Blocking");

    auto hit = physics.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, blocking);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "wall");
    EXPECT_NEAR(hit->distance, 4, 1e-3f);  // its right edge reaches the wall's face at 4.5
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit->centroid.x, 4, 1e-3f);

    EXPECT_FALSE(physics.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 3.9f, blocking));      // stops short
    EXPECT_FALSE(physics.boxCast({0, 0}, {1, 1}, 0, {0, 1}, 10, blocking));        // wrong way
    EXPECT_FALSE(physics.boxCast({0, 3}, {1, 1}, 0, {1, 0}, 10, blocking));        // passes above

    auto any = physics.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, kAllLayers);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider->gameObject().name(), "pickup");

    auto inside = physics.boxCast({5, 0}, {0.5f, 0.5f}, 0, {1, 0}, 1, blocking);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0);
    EXPECT_EQ(inside->collider->gameObject().name(), "wall");
    auto still = physics.boxCast({5, 0}, {0.5f, 0.5f}, 0, {0, 0}, 0, blocking);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->distance, 0);

    // Sizes in turn, a size too small to hold (a ray) among them: each cast is its own size's.
    // From above the wall only the tall box reaches down to it.
    const Vec2 sizes[] = {{1, 1}, {1, 7}, {0, 0}, {1, 1}, {1, 7}};
    const bool hits[] = {false, true, false, false, true};
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(physics.boxCast({0, 3}, sizes[i], 0, {1, 0}, 10, blocking).has_value(), hits[i]) << i;
}

TEST_F(PhysicsTest, BoxCastStopsAtTheOutlineNotAtASkin) {
    box("wall", {0, 2}, {4, 1}, layers::Blocking);
    // A mover resting 0.005 below the wall can still creep up to it, and not through it.
    auto hit = physics.boxCast({0, 0.995f}, {1, 1}, 0, {0, 1}, 0.1f, layerMask("Blocking"));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 0.005f, 1e-4f);
    // Touching and moving away is free; touching and moving in is blocked at once.
    EXPECT_FALSE(physics.boxCast({0, 1}, {1, 1}, 0, {0, -1}, 0.1f, layerMask("Blocking")));
    auto into = physics.boxCast({0, 1}, {1, 1}, 0, {0, 1}, 0.1f, layerMask("Blocking"));
    ASSERT_TRUE(into);
    EXPECT_NEAR(into->distance, 0, 1e-4f);
    // Sliding along the wall's face, near it or flush against it, is not a hit.
    EXPECT_FALSE(physics.boxCast({-3, 0.9f}, {1, 1}, 0, {1, 0}, 6, layerMask("Blocking")));
    EXPECT_FALSE(physics.boxCast({0, 1}, {1, 1}, 0, {1, 0}, 1, layerMask("Blocking")));
}

// A cast into layers that hold nothing meets nothing; what reaches such a layer since the last
// query (moved onto it, switched on, made there) is met by the next cast all the same.
TEST_F(PhysicsTest, BoxCastIntoAnEmptyLayerSeesWhatArrivesThereBeforeTheCast) {
    const uint32_t blocking = layerMask("Blocking");
    auto cast = [&] { return physics.boxCast({0, 0}, {1, 1}, 0, {1, 0}, 10, blocking); };
    BoxCollider& wall = box("wall", {5, 0}, {1, 4});
    EXPECT_FALSE(cast());
    wall.gameObject().layer(layers::Blocking);
    auto moved = cast();
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, &wall);
    wall.enabled(false);
    EXPECT_FALSE(cast());
    wall.enabled(true);
    ASSERT_TRUE(cast());
    wall.gameObject().layer(layers::Default);
    EXPECT_FALSE(cast());
    BoxCollider& made = box("made", {3, 0}, {1, 4}, layers::Blocking);
    auto found = cast();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->collider, &made);
    EXPECT_NEAR(found->distance, 2, 1e-3f);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestAndStartsInsideAtZero) {
    box("near", {3, 0});
    box("far", {6, 0});
    box("ignored", {1.5f, 0}).gameObject().layer(layers::IgnoreRaycast);
    auto hit = physics.raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "near");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    auto inside = physics.raycast({3, 0}, {1, 0}, 20);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0);
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}, 20));
    auto all = physics.raycast({0, 0}, {1, 0}, 20, kAllLayers);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->collider->gameObject().name(), "ignored");
}

TEST_F(PhysicsTest, StrictAreaOverlapNeedsPositiveArea) {
    struct Case {
        Rect a, b;
        bool overlap;
    } cases[] = {
        {{0, 0, 1, 1}, {1, 0, 1, 1}, false},        // edges touch
        {{0, 0, 1, 1}, {1, 1, 1, 1}, false},        // corners touch
        {{0, 0, 1, 1}, {0.99f, 0, 1, 1}, true},
        {{0, 0, 1, 1}, {0.25f, 0.25f, 0.5f, 0.5f}, true},
        {{0, 0, 1, 1}, {0.5f, 1, 1, 1}, false},
        {{0, 0, 0, 1}, {0, 0, 1, 1}, false},        // no width
    };
    for (auto& c : cases) {
        EXPECT_EQ(PhysicsWorld::overlapAreaStrict(c.a, c.b), c.overlap);
        EXPECT_EQ(PhysicsWorld::overlapAreaStrict(c.b, c.a), c.overlap);
    }
    // Tiles side by side and a tile over the seam, as collider against collider and as area query.
    auto& left = box("left", {0.5f, 0.5f});
    auto& right = box("right", {1.5f, 0.5f});
    auto& above = box("above", {1, 0.75f});
    EXPECT_FALSE(PhysicsWorld::overlapAreaStrict(left, right));
    EXPECT_TRUE(PhysicsWorld::overlapAreaStrict(left, above));
    std::array<Collider*, 10> hits{};
    EXPECT_EQ(names(hits, physics.overlapArea(left.bounds(), {}, hits)), (std::vector<std::string>{"left", "above"}));
    EXPECT_EQ(left.bounds(), (Rect{0, 0, 1, 1}));
}

TEST_F(PhysicsTest, DynamicBodyIsBlockedByAWallAndWritesItsTransform) {
    box("wall", {3, 0}, {1, 4});
    box("zone", {1.5f, 0}, {0.5f, 4}).isTrigger(true);  // triggers never block
    GameObject& hero = engine.createObject("hero");
    hero.transform().position({0, 0, -2});
    hero.addComponent<BoxCollider>(Vec2{1, 1});
    auto& body = hero.addComponent<PhysicsBody>();
    body.velocity({5, 0});
    engine.runFor(2);
    EXPECT_NEAR(hero.transform().position().x, 2, 0.02f);  // its right edge rests on the wall at 2.5
    EXPECT_EQ(hero.transform().position().y, 0);          // no gravity
    EXPECT_EQ(hero.transform().position().z, -2);         // z is kept
    EXPECT_EQ(hero.transform().rotation(), 0);            // fixed rotation

    // Moving the transform teleports the body; a kinematic body passes through the wall.
    hero.transform().position({0, 10, 0});
    body.bodyType(BodyType::Kinematic);
    body.velocity({5, 0});
    engine.runFor(1);
    EXPECT_NEAR(hero.transform().position().x, 5, 0.1f);
    EXPECT_NEAR(hero.transform().position().y, 10, 1e-4f);
}

// A wall without a body of its own is moved in the simulation when it next steps: moved twice
// between steps, it blocks where it stands last; moved out of the way, it blocks nothing.
TEST_F(PhysicsTest, AWallMovedByItsTransformBlocksWhereItStandsAtTheStep) {
    BoxCollider& wall = box("wall", {10, 0}, {1, 4});
    GameObject& hero = engine.createObject("hero");
    hero.addComponent<BoxCollider>(Vec2{1, 1});
    auto& body = hero.addComponent<PhysicsBody>();
    engine.step();
    wall.transform().position({6, 0, 0});
    wall.transform().position({3, 0, 0});
    body.velocity({5, 0});
    engine.runFor(2);
    EXPECT_NEAR(hero.transform().position().x, 2, 0.02f);

    wall.transform().position({3, 20, 0});
    body.velocity({5, 0});
    engine.runFor(1);
    EXPECT_GT(hero.transform().position().x, 5);
}

// Walls moved while no body takes part in the simulation block the first body to come where they
// stand by then.
TEST_F(PhysicsTest, WallsMovedBeforeAnyBodyBlockItWhereTheyStand) {
    BoxCollider& wall = box("wall", {10, 0}, {1, 4});
    BoxCollider& gone = box("gone", {6, 0}, {1, 4});
    engine.runFor(0.5);
    wall.transform().position({3, 0, 0});
    gone.transform().position({6, 30, 0});
    engine.runFor(0.5);
    GameObject& hero = engine.createObject("hero");
    hero.addComponent<BoxCollider>(Vec2{1, 1});
    hero.addComponent<PhysicsBody>().velocity({5, 0});
    engine.runFor(2);
    EXPECT_NEAR(hero.transform().position().x, 2, 0.02f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotBlock) {
    box("wall", {3, 0}, {1, 4}, layers::Wall);
    GameObject& ghost = engine.createObject("ghost");
    ghost.layer(layers::Player);
    ghost.addComponent<CircleCollider>(0.5f);
    ghost.addComponent<PhysicsBody>().velocity({5, 0});
    physics.ignoreLayerCollision(layers::Player, layers::Wall);
    engine.runFor(2);
    EXPECT_GT(ghost.transform().position().x, 5);
}

TEST_F(PhysicsTest, BadNumbersAreRefusedWithoutHarm) {
    auto& b = box("b", {0, 0});
    std::array<Collider*, 4> hits{};
    float nan = std::nanf("");
    EXPECT_EQ(physics.overlapPoint({nan, 0}, {}, hits), 0);
    EXPECT_FALSE(physics.boxCast({0, nan}, {1, 1}, 0, {1, 0}, 5));
    EXPECT_FALSE(physics.raycast({5, 0}, {nan, 0}, 5));
    EXPECT_EQ(physics.overlapBox({0, 0}, {-1, 0}, 0, {}, hits), 0);
    LogCapture log;
    b.transform().position({nan, 0, 0});
    engine.runFrames(2);
    EXPECT_EQ(physics.overlapPoint({0, 0}), &b);  // stays where it last was valid
    EXPECT_EQ(log.count("not a number"), 1);      // said once, not every step
}

}  // namespace

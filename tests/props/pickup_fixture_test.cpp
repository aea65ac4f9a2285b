// The fixtures that react to the player's touch: the healing fountain, the door, the scene portal,
// the portal door and the talking person.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "platform/ui/TextLabel.h"
#include "props/Door.h"
#include "props/HealingFountain.h"
#include "props/Portal.h"
#include "props/Portal_Door.h"
#include "props/NPCTextPerson.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

struct FixtureTest : testsupport::HudArenaFixture {
    void SetUp() override {
        buildArena({50, 50, 0}, true);
        engine.runFrames(2);
    }

    template <class T>
    T& fixture(const std::string& name, Vec3 at = {}) {
        GameObject& o = engine.createObject(name);
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f}).isTrigger(true);
        return o.addComponent<T>();
    }
    void walkTo(Vec3 at) { player->transform().position(at); }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> shown;
        for (auto& t : texts->floatingTexts)
            if (t->active && t->text) shown.push_back(t->text->text());
        return shown;
    }
};

TEST_F(FixtureTest, AFountainHealsTheLivingPlayerAtMostOncePerCooldownUntilItRunsDry) {
    auto& fountain = fixture<HealingFountain>("fountain");
    fountain.healingTotal = 3;
    player->hitPoint(1);
    walkTo({0, 0, 0});
    engine.runFor(0.9);
    EXPECT_EQ(player->hitPoint(), 2);  // the first heal only once 0.5 s of game time have passed
    engine.runFor(0.55);
    EXPECT_EQ(player->hitPoint(), 3);
    engine.runFor(5);
    EXPECT_EQ(player->hitPoint(), 4);
    EXPECT_EQ(fountain.healingTotal, 0);

    auto& other = fixture<HealingFountain>("other", {3, 0, 0});
    player->isAlive = false;
    walkTo({3, 0, 0});
    engine.runFor(2);
    EXPECT_EQ(player->hitPoint(), 4);
    EXPECT_EQ(other.healingTotal, 10);
}

TEST_F(FixtureTest, ADoorOpensOnlyForThePlayer) {
    auto& door = fixture<Door>("door");
    auto& sprite = door.gameObject().addComponent<SpriteRenderer>();
    door.doorOpenSprite = std::make_shared<Sprite>();
    GameObject& crate = engine.createObject("crate");
    crate.addComponent<BoxCollider>(Vec2{0.2f, 0.2f});
    engine.runFor(0.3);
    EXPECT_EQ(sprite.sprite(), nullptr);
    walkTo({0, 0, 0});
    engine.runFor(0.2);
    EXPECT_EQ(sprite.sprite(), door.doorOpenSprite);
}

TEST_F(FixtureTest, APortalSavesOnceAndTheRunsCoinsAreCreditedOnce) {
    saves->incrementCoin = true;
    auto& portal = fixture<Portal>("portal");
    portal.sceneName = "Level";
    game->pesos(40);
    walkTo({0, 0, 0});
    engine.runFor(0.5);
    EXPECT_NE(engine.find("level"), nullptr);
    EXPECT_EQ(saves->LoadGame().pesos, 40);

    // The way back to the menu saves again: the coins the portal credited are not added twice.
    saves->SaveGame(GameManager::instance, 1.f);
    EXPECT_EQ(saves->LoadGame().pesos, 40);
}

TEST_F(FixtureTest, APortalFiresOnce) {
    int loads = 0;
    engine.onSceneLoaded([&](Scene&) { ++loads; });
    auto& portal = fixture<Portal>("portal");
    portal.sceneName = "Menu";
    // Kept across the load, so a second touch would be possible if it were still armed. The player
    // stands on it from the start, when the first check runs.
    engine.keepAcrossLoads(portal.gameObject());
    walkTo({0, 0, 0});
    engine.runFor(1);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(portal.gameObject().component<BoxCollider>()->enabled());
}

TEST_F(FixtureTest, APortalDoorSetsThePlayerDownInFrontOfTheExit) {
    struct Case {
        float rotation;
        Vec3 expected;
    };
    const Case cases[] = {
        {0, {10, 10.2f, 0}}, {180, {10, 9.8f, 0}}, {-90, {10.2f, 10, 0}}, {270, {10.2f, 10, 0}},
        {90, {9.8f, 10, 0}}, {45, {10, 10, 0}},    {0.5f, {10, 10, 0}},
    };
    GameObject& exit = engine.createObject("exit");
    exit.transform().position({10, 10, 3});
    auto& door = fixture<Portal_Door>("door");
    door.boxOUT = exit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        exit.transform().rotation(c.rotation);
        walkTo({0, 0, 0});
        engine.runFor(0.5);
        Vec3 p = player->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(FixtureTest, ATalkingPersonSpeaksAtOnceThenOncePerCooldownCyclingItsMessages) {
    auto& person = fixture<NPCTextPerson>("person", {0, 0, 0});
    person.messages = {"hello", "bye"};
    person.showTime = 1;
    person.canLookAtPlayer = true;
    engine.step();
    walkTo({-0.1f, 0, 0});
    engine.runFor(0.2);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"hello"});
    EXPECT_EQ(person.transform().localScale().x, -1);
    engine.runFor(3.5);
    EXPECT_TRUE(shownTexts().empty());
    engine.runFor(1);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"bye"});
    engine.runFor(4.2);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"hello"});
}

}  // namespace

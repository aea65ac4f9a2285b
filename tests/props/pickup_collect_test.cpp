// Collecting pickups: what touching, interacting, delays and absorbing do, the hints shown while
// the player is near, and the effects of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "core/Stamina.h"
#include "enemies/Collectable.h"
#include "enemies/CollectableCoinAnimation.h"
#include "enemies/CollectableKinds.h"
#include "enemies/CollectableWeapon.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/services/Settings.h"
#include "platform/ui/TextLabel.h"
#include "props/StonePadItem.h"
#include "props/Teleporter.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

// An arena with a player standing at (5, 0), frames of 1/60 s; pickups are placed away from it and the player is
// walked onto them.
struct PickupTest : testsupport::HudArenaFixture {
    void SetUp() override {
        buildArena({5, 0, 0}, true, true);
        engine.runFrames(2);
    }

    template <class T>
    T& pickup(const std::string& name, Vec3 at = {}) {
        // The returned reference dies with the object. Tests that look at a pickup after it was
        // collected keep a Ref to its object instead.
        GameObject& o = engine.createObject(name);
        o.transform().position(at);
        o.addComponent<BoxCollider>(Vec2{0.5f, 0.5f}).isTrigger(true);
        return o.addComponent<T>();
    }
    // Frames are shorter than the physics step: run long enough for one step to see the move.
    void walkTo(Vec3 at) {
        // The player jumps straight to the spot, so pickups lying in between are not touched on
        // the way.
        player->transform().position(at);
        engine.runFor(0.04);
    }
    void holdE(bool down) {
        // One event changes the key's state until the opposite one is fed, so a test that presses
        // E also has to release it.
        engine.system<Input>().feed(down ? InputEvent::keyDown(Key::E) : InputEvent::keyUp(Key::E));
    }
    // A Ref turns false once its object is destroyed, so it can be asked at a time when the
    // component reference is no longer valid.
    static bool gone(const Ref<GameObject>& o) { return !o; }
};

TEST_F(PickupTest, DefaultPickupsAreCollectedOnFirstTouchApplyTheirEffectAndDisappear) {
    // One row per kind: prepare sets a known starting value, make creates the pickup, and check
    // reads the value after collection.
    struct Case {
        const char* name;
        std::function<Collectable&(PickupTest&)> make;
        std::function<void(PickupTest&)> prepare;
        std::function<void(PickupTest&)> check;
    };
    // Each kind adds 5 by default: pesos go from 3 to 8, experience from 0 to 5 and hit points
    // from 2 to 7. The heart raises the maximum and the current hit points together, hence 4 to 9.
    const Case cases[] = {
        {"coin", [](PickupTest& t) -> Collectable& { return t.pickup<Coin>("coin"); },
         [](PickupTest& t) { t.game->pesos(3); },
         [](PickupTest& t) { EXPECT_EQ(t.game->pesos(), 8); }},
        {"gem", [](PickupTest& t) -> Collectable& { return t.pickup<ExpItem>("gem"); },
         [](PickupTest& t) { t.game->progress().experience = 0; },
         [](PickupTest& t) { EXPECT_EQ(t.game->progress().experience, 5); }},
        {"blood bag", [](PickupTest& t) -> Collectable& { return t.pickup<BloodBag>("blood"); },
         [](PickupTest& t) { t.player->hitPoint(2); },
         [](PickupTest& t) { EXPECT_EQ(t.player->hitPoint(), 7); }},
        {"max hit points", [](PickupTest& t) -> Collectable& { return t.pickup<IncreaseMaxHpItem>("heart"); },
         [](PickupTest& t) { t.player->hitPoint(4); },
         [](PickupTest& t) {
             EXPECT_EQ(t.player->maxHitPoint(), 15);
             EXPECT_EQ(t.player->hitPoint(), 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one arena, so the player has to leave the origin before the next pickup
        // is created there.
        walkTo({5, 0, 0});
        engine.step();
        c.prepare(*this);
        Collectable& item = c.make(*this);
        Ref<GameObject> object = item.gameObject();
        // A step with the player 5 units away shows that the pickup waits for a touch.
        engine.step();
        EXPECT_FALSE(item.collected);
        walkTo({0, 0, 0});
        engine.step();
        c.check(*this);
        EXPECT_TRUE(gone(object));
    }
}

TEST_F(PickupTest, StaminaItemAddsFiveToMaximumAndValueAndBatteryChargesTheFlashlight) {
    auto& stamina = player->gameObject().addComponent<Stamina>();
    // The flashlight is an object of its own, and its charge is kept in a Health component.
    GameObject& light = engine.createObject("flashLight");
    auto& charge = light.addComponent<Health>();
    player->flashLight = light;
    engine.step();
    stamina.value(50);
    charge.value(10);
    // The two pickups lie 2 units apart, so each walk collects one of them and its effect can be
    // read separately.
    auto& charger = pickup<Charger>("battery", {2, 0, 0});
    charger.amount = 30;
    pickup<IncreaseMaxStaminaItem>("stamina");
    engine.step();
    walkTo({0, 0, 0});
    engine.step();
    // The item raises the maximum and the current value by 5 each, 50 to 55, and does not refill
    // to the maximum. The battery adds its own amount, 10 + 30 = 40.
    EXPECT_EQ(stamina.maxValue, 105);
    EXPECT_EQ(stamina.value(), 55);
    walkTo({2, 0, 0});
    engine.step();
    EXPECT_EQ(charge.value(), 40);
}

TEST_F(PickupTest, WithoutAutoCollectOnlyTheInteractKeyCollectsAndThePhoneButtonFollowsThePlayer) {
    game->isMobile = true;
    GameObject& button = engine.createObject("interact");
    // The button starts hidden, so finding it active later shows that the pickup switched it on.
    button.setActive(false);
    ui->interactButton = button;
    auto& coin = pickup<Coin>("coin");
    // With this off, touching the coin only offers the interaction, and the coin stays until the
    // player interacts.
    coin.collideAutoCollect = false;
    game->pesos(0);
    engine.step();

    walkTo({0, 0, 0});
    engine.runFrames(5);
    EXPECT_EQ(game->pesos(), 0);
    EXPECT_TRUE(button.activeSelf());
    walkTo({5, 0, 0});
    engine.step();
    EXPECT_FALSE(button.activeSelf());

    // An interaction away from the item does nothing.
    holdE(true);
    engine.runFrames(3);
    EXPECT_EQ(game->pesos(), 0);
    // E is still down from before, so a key held while walking in collects too; it need not be
    // pressed on the spot.
    walkTo({0, 0, 0});
    engine.step();
    EXPECT_EQ(game->pesos(), 5);
    // The button has to go away on collection as well, because the player is still standing there
    // and does not walk out of the coin.
    EXPECT_FALSE(button.activeSelf());
    holdE(false);
}

TEST_F(PickupTest, TheHudInteractFlagCollectsLikeTheKey) {
    auto& gem = pickup<ExpItem>("gem");
    gem.collideAutoCollect = false;
    game->progress().experience = 0;
    walkTo({0, 0, 0});
    engine.runFrames(3);
    EXPECT_EQ(game->progress().experience, 0);
    ui->setPressedInteractKey(true);
    engine.step();
    // The flag stays set until it is cleared, unlike a key press fed through Input, so it is
    // raised for a single step.
    ui->setPressedInteractKey(false);
    EXPECT_EQ(game->progress().experience, 5);
}

TEST_F(PickupTest, ACollectDelayHoldsCollectionEvenWhileThePlayerStandsOnIt) {
    // The player is in place before the coin exists, so the contact begins inside the delay and no
    // second entry follows.
    walkTo({0, 0, 0});
    auto& coin = pickup<Coin>("coin");
    coin.enableCollectDelay = 1;
    game->pesos(0);
    // At 0.95 s the delay of 1 s still holds. At 1.05 s the coin is collected although the player
    // has not moved, so the contact must be looked at again after the delay.
    engine.runFor(0.95);
    EXPECT_EQ(game->pesos(), 0);
    engine.runFor(0.1);
    EXPECT_EQ(game->pesos(), 5);
}

TEST_F(PickupTest, AnAbsorbedItemFliesToThePlayerBeforeItsEffect) {
    auto& coin = pickup<Coin>("coin");
    coin.enableAbsorb = true;
    Ref<GameObject> object = coin.gameObject();
    game->pesos(0);
    // The player stops at 0.2, inside the coin's box but off its centre, which leaves the coin a
    // distance to fly.
    walkTo({0.2f, 0, 0});
    engine.runFor(0.1);
    EXPECT_EQ(game->pesos(), 0);
    // Read in mid-flight, while the coin still exists: it has left 0 but not reached 0.2, and the
    // pesos are added on arrival.
    float x = object->transform().position().x;
    EXPECT_GT(x, 0.f);
    EXPECT_LT(x, 0.2f);
    engine.runFor(1);
    EXPECT_EQ(game->pesos(), 5);
    EXPECT_TRUE(gone(object));
}

TEST_F(PickupTest, TheNameLabelShowsWhileNearAndIsHiddenWhenThePickupGoesAway) {
    auto& coin = pickup<Coin>("Gold");
    // Without automatic collection the coin survives the touch, so its label can be watched.
    coin.collideAutoCollect = false;
    walkTo({0, 0, 0});
    engine.step();
    ASSERT_NE(coin.displayText, nullptr);
    // The label is kept in a separate pointer because it is checked after the player has left and
    // the coin may no longer refer to it.
    FloatingText* label = coin.displayText;
    EXPECT_TRUE(label->active);
    EXPECT_EQ(label->text->text(), "Gold");

    // Leaving hides it; coming back shows it again.
    walkTo({5, 0, 0});
    engine.step();
    EXPECT_FALSE(label->active);
    walkTo({0, 0, 0});
    engine.step();
    // Coming back may bring a different label, so the pointer is read again.
    label = coin.displayText;
    ASSERT_NE(label, nullptr);

    // Taken away by something else (a pool, a scene change) while the player is on it.
    engine.destroy(coin.gameObject());
    engine.step();
    // The label outlives the coin, so a pickup that goes away has to hide it or the name would
    // stay on screen.
    EXPECT_FALSE(label->active);
}

TEST_F(PickupTest, CollectedItemsComeBackOnlyThroughExitOrInteraction) {
    auto& coin = pickup<Coin>("shrine");
    coin.destroyAfterCollect = false;
    // A coin that is not destroyed stays marked as collected, which blocks it while the player
    // stands there. Leaving clears the mark, so the second visit adds another 5.
    coin.resetCollectedWhenTriggerExit = true;
    game->pesos(0);
    walkTo({0, 0, 0});
    engine.runFrames(10);
    EXPECT_EQ(game->pesos(), 5);  // staying does not collect again
    walkTo({5, 0, 0});
    engine.step();
    walkTo({0, 0, 0});
    engine.step();
    EXPECT_EQ(game->pesos(), 10);

    auto& again = pickup<Coin>("well", {2, 0, 0});
    again.destroyAfterCollect = false;
    // Here interaction overrides the mark, so holding E collects again without leaving, limited by
    // the minimum interval between collections.
    again.ignoreCollectedWhenInteracting = true;
    game->pesos(0);
    holdE(true);
    walkTo({2, 0, 0});
    EXPECT_EQ(game->pesos(), 5);
    engine.runFor(0.2);
    EXPECT_EQ(game->pesos(), 5);  // within minAdjacentCollectInterval
    // The first collection fell within the 0.04 s walk. The check above comes at most about 0.24 s
    // after it, this one at least 0.35 s, and by then exactly one more has happened.
    engine.runFor(0.15);
    EXPECT_EQ(game->pesos(), 10);
    holdE(false);
}

TEST_F(PickupTest, StonePadsAndTeleportersRecordTheirCollection) {
    auto& pad = pickup<StonePadItem>("pad");
    pad.index = 4;
    auto& bad = pickup<StonePadItem>("bad pad", {2, 0, 0});
    // This index is out of range; collecting the pad must leave the record unchanged.
    bad.index = 12;
    auto& teleporter = pickup<Teleporter>("teleporter", {-2, 0, 0});
    // The teleporter has to survive its collection, as its activated flag is read afterwards.
    teleporter.destroyAfterCollect = false;
    walkTo({0, 0, 0});
    engine.step();
    EXPECT_TRUE(game->stonePadsCollected[4]);
    walkTo({2, 0, 0});
    engine.step();  // logged and ignored
    // Counting the set entries shows that the bad index marked no other pad by mistake.
    EXPECT_EQ(std::count(game->stonePadsCollected.begin(), game->stonePadsCollected.end(), true), 1);
    walkTo({-2, 0, 0});
    engine.step();
    EXPECT_TRUE(teleporter.activated);
}

TEST_F(PickupTest, AfterCollectedActionsRunOncePerCollection) {
    auto& portal = pickup<LevelFinishPortal>("portal");
    int runs = 0;
    // The listener holds a reference to the local counter, so it must not run after this test's
    // body has ended.
    portal.afterCollected.addListener([&] { ++runs; });
    walkTo({0, 0, 0});
    // Several frames on the portal would raise the count further if staying in contact repeated
    // the actions.
    engine.runFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(PickupTest, AWeaponOnTheGroundBobsUntilCollectedThenJoinsThePlayerSwitchedOff) {
    auto& weapon = pickup<WeaponCollectable>("sword", {2, 0, 0});
    auto& animator = weapon.gameObject().addComponent<Animator>();
    // Switched off here so that the later check shows collection switching it on.
    animator.enabled(false);
    // The weapon moves by kBob each frame, up for 128 frames and down for the next 128, so a full
    // cycle ends at its starting height.
    engine.runFrames(128);
    EXPECT_NEAR(weapon.transform().position().y, 128 * WeaponCollectable::kBob, 1e-5);
    engine.runFrames(128);
    EXPECT_NEAR(weapon.transform().position().y, 0, 1e-5);
    size_t before = player->weaponInstances.size();
    walkTo({2, 0, 0});
    EXPECT_TRUE(weapon.collected);
    // Collecting stops the bobbing by disabling the component, and the object itself is switched
    // off in the player's hands.
    EXPECT_FALSE(weapon.enabled());
    EXPECT_TRUE(animator.enabled());
    EXPECT_FALSE(weapon.gameObject().activeSelf());
    ASSERT_EQ(player->weaponInstances.size(), before + 1);
    // The player receives the very object that lay on the ground and not a copy, so it must not be
    // destroyed on collection.
    EXPECT_EQ(player->weaponInstances.back().get(), &weapon.gameObject());
}

TEST_F(PickupTest, ASpawnedCoinSlidesAShortWayOffAtItsSpeed) {
    GameObject& o = engine.createObject("coin");
    o.transform().position({1, 1, 0});
    auto& animation = o.addComponent<CoinAnimationController>();
    engine.step();
    animation.PlaySpawnAnimation();
    // The direction is random, so the test checks the distance to the target, which lies between
    // 0.5 and 1.
    float offset = Vec3::distance(animation.targetPosition, {1, 1, 0});
    EXPECT_GE(offset, 0.5f);
    EXPECT_LE(offset, 1.f);
    engine.runFor(0.25);
    // At 1 unit per second the coin has covered 0.25 after 0.25 s. Even the nearest target, 0.5
    // away, is not reached yet; the tolerance allows for a frame or two.
    EXPECT_NEAR(Vec3::distance(o.transform().position(), {1, 1, 0}), 0.25f, 0.03f);
    // In 1.25 s altogether even the farthest target, 1 unit away, is reached, and the coin must
    // stop there and not run past it.
    engine.runFor(1);
    EXPECT_NEAR(Vec3::distance(o.transform().position(), animation.targetPosition), 0, 1e-5);
}

TEST_F(PickupTest, ATooltipStandsAboveThePlayerWhileNear) {
    auto& chest = pickup<Coin>("chest");
    chest.collideAutoCollect = false;
    chest.enableShowTooltip = true;
    chest.tooltipPrefab = {"tip", [](GameObject&) {}};
    walkTo({0, 0, 0});
    ASSERT_TRUE(chest.tooltipInstance);
    // This Ref shows below that leaving destroys the tooltip and does not just hide it.
    Ref<GameObject> tip = chest.tooltipInstance;
    // As a child of the player the tooltip moves along, 0.25 above, without being placed again.
    EXPECT_EQ(tip->transform().parent(), &player->transform());
    EXPECT_EQ(tip->transform().localPosition(), (Vec3{0, 0.25f, 0}));
    walkTo({5, 0, 0});
    engine.step();
    EXPECT_FALSE(tip);
}

}  // namespace

/*
 * Builds HUD widgets in a headless engine and checks what they show. The fixture wires one game
 * manager, UI manager, player and weapon together before a frame has run, and the tests add the
 * widgets they need. The usual path is to wire a widget, step the engine so that the components
 * start, change a source such as hit points, level or clock, and read the resulting text, scale,
 * sprite or active flag. Several checks follow the change without another step, so those updates
 * must happen inside the call itself.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/AmmoUI.h"
#include "ui/CharacterHUD.h"
#include "ui/CharacterMenu.h"
#include "ui/CurrentWeaponIcon.h"
#include "ui/DeathMenu.h"
#include "ui/HealthBar.h"
#include "ui/AbilityIcon.h"
#include "ui/ScoreLabel.h"
#include "ui/TimerUI.h"
#include "ui/UIManager.h"
#include "weapons/RangedWeapon.h"

using namespace minicade;

namespace {

// The members are initialised in the order they stand here, so engine must stay first: the
// references below are bound to objects that it creates.
struct HudTest : ::testing::Test {
    Engine engine;
    GameManager& game = engine.createObject("GameManager").addComponent<GameManager>();
    UIManager& ui = engine.createObject("UIManager").addComponent<UIManager>();
    Player& player = engine.createObject("Player").addComponent<Player>();
    Weapon& weapon = engine.createObject("weapon").addComponent<Weapon>();
    GameObject& touchPad = engine.createObject("touchPad");

    TextLabel& label(const std::string& name) { return engine.createObject(name).addComponent<TextLabel>(); }

    void SetUp() override {
        game.networkingEnabled = false;
        game.player = player;
        game.weapon = weapon;
        game.UIManager = ui;
        game.scene().touchPad = touchPad;
        // The entries are the cost of each level, not running totals. With 15 points the first
        // level takes 10 and leaves 5 of the next 20; 60 = 10 + 20 + 30 uses up the table, and the
        // page then shows the plain total.
        game.progress().xpTable = {10, 20, 30};
    }
};

TEST_F(HudTest, TimerCountsPlayTimeOnly) {
    auto& timer = engine.createObject("timer").addComponent<TimerUI>();
    // The text shows whole seconds, rounded down. The extra 0.01 s keeps the sum of frame times
    // off the edge of a second, here and one second later.
    engine.runFor(59.01);
    EXPECT_EQ(timer.text(), "00:59");
    engine.runFor(1);
    EXPECT_EQ(timer.text(), "01:00");
    engine.time().timeScale(0);
    engine.runFrames(600);
    EXPECT_EQ(timer.text(), "01:00");
    // Minutes run on past 59 instead of turning into hours: 6000 / 60 = 100.
    EXPECT_EQ(TimerUI::format(6000), "100:00");
    EXPECT_EQ(TimerUI::format(65), "01:05");
}

TEST_F(HudTest, BarsAndPageShowHitPoints) {
    // The player's start runs in this frame and fills the hit points up to the maximum, so the
    // values for this test are set afterwards.
    engine.step();
    player._maxHitPoint = 50;
    player.hitPoint(35);
    auto& bar = engine.createObject("bar");
    auto& hp = engine.createObject("hp").addComponent<HealthBar>();
    hp.owner = player.gameObject();
    hp.bar = bar;
    hp.text = label("hpText");
    engine.step();
    // The bar is scaled along x by the share of hit points left: 35 / 50 = 0.7.
    EXPECT_FLOAT_EQ(bar.transform().localScale().x, 0.7f);
    EXPECT_EQ(hp.text->text(), "35/50");
    player.hitPoint(10);  // redrawn by the hit-point callback
    EXPECT_EQ(hp.text->text(), "10/50");

    auto& empty = engine.createObject("empty").addComponent<HealthBar>();
    empty.text = label("emptyText");
    // This owner has no Player component; the bar must show zeros instead of failing.
    empty.owner = engine.createObject("nothing");
    engine.step();
    EXPECT_EQ(empty.text->text(), "0/0");

    player.hitPoint(35);
    auto& page = engine.createObject("page").addComponent<CharacterMenu>();
    page.hitpointText = label("hitpoints");
    page.upgradeCostText = label("cost");
    page.xpText = label("xp");
    game.weaponPrices = {5, 10, 15};
    // With three prices, level 2 is the last index and already reads MAX; level 1 below shows
    // weaponPrices[1], which is 10.
    weapon.weaponLevel = 2;
    game.progress().experience = 15;
    page.UpdateMenu();
    EXPECT_EQ(page.hitpointText->text(), "35 /50");
    EXPECT_EQ(page.upgradeCostText->text(), "MAX");
    EXPECT_EQ(page.xpText->text(), "5 / 20");
    weapon.weaponLevel = 1;
    game.progress().experience = 60;
    page.UpdateMenu();
    EXPECT_EQ(page.upgradeCostText->text(), "10");
    EXPECT_EQ(page.xpText->text(), "60 total exprience points");
}

TEST_F(HudTest, MenuPausesAndNeverOpensOverTheDeathScreen) {
    engine.step();
    ui.toggleMenu();
    EXPECT_TRUE(ui.isMenuShowing);
    EXPECT_EQ(engine.time().timeScale(), 0.f);
    EXPECT_FALSE(touchPad.activeSelf());
    ui.toggleMenu();
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    EXPECT_TRUE(touchPad.activeSelf());

    // The pause is taken and released under the same hold. The toggle in between must leave no
    // trace, so the time scale is back at 1 once the death hold is gone.
    game.PauseGame(GameManager::PauseHold::Death);
    ui.toggleMenu();
    EXPECT_FALSE(ui.isMenuShowing);
    game.ResumeGame(GameManager::PauseHold::Death);
    EXPECT_EQ(engine.time().timeScale(), 1.f);
}

TEST_F(HudTest, DeathScreenShowsRevivesLeftAndTheTime) {
    auto& screen = engine.createObject("death");
    auto& anim = screen.addComponent<Animator>();
    auto& menu = screen.addComponent<DeathMenu>();
    menu.remainingReviveCount = label("revives");
    ui.deathMenuAnim = anim;
    ui.surviveTime = label("time");
    // The screen is created active; it is hidden during this first frame, so the animator must be
    // wired to the UI manager before it.
    engine.step();
    EXPECT_FALSE(screen.activeSelf());
    ui.ShowDeathAnimation();
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_EQ(menu.remainingReviveCount->text(), "2");
    EXPECT_EQ(ui.surviveTime->text(), "00:00");
    ui.HideDeathAnimation();
    EXPECT_FALSE(screen.activeSelf());
}

TEST_F(HudTest, RealTimeBlinksGoOnWhileFrozen) {
    auto& black = engine.createObject("black");
    ui.blackBackground = black.addComponent<Image>();
    black.setActive(false);
    engine.step();
    engine.time().timeScale(0);
    std::vector<float> alphas;
    ui.startRoutine(ui.screenBlink(2, 0, false));
    // Measured in unscaled time, because scaled time stands still at scale 0 and the loop below
    // would not end.
    double start = engine.time().unscaledTime();
    // No alpha equals -1, so the first value of a blink is recorded even when it is 0.
    float last = -1;
    while (engine.time().unscaledTime() - start < 3) {
        engine.step();
        // Only changes are recorded: a step that lasts several frames counts once, and so do the
        // full fade, the hold and the clamped 5/4, which all show 1.
        if (black.activeSelf() && ui.blackBackground->color().a != last) {
            last = ui.blackBackground->color().a;
            alphas.push_back(last);
        }
        if (!black.activeSelf()) last = -1;
    }
    // Fade in over four steps, hold, fade out from 5/4 (shown opaque) down to 1/4; twice.
    std::vector<float> oneBlink{0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f};
    std::vector<float> both = oneBlink;
    both.insert(both.end(), oneBlink.begin(), oneBlink.end());
    // Quarters are exact in binary floating point, so the lists can be compared without a
    // tolerance.
    EXPECT_EQ(alphas, both);
    EXPECT_FALSE(black.activeSelf());
}

TEST_F(HudTest, SmallWidgetsFollowTheirSources) {
    auto sword = std::make_shared<Sprite>(), hidden = std::make_shared<Sprite>();
    Template blade{"sword", [&](GameObject& o) {
                       o.addComponent<Weapon>().name = "sword";
                       auto& r = o.addComponent<SpriteRenderer>();
                       r.sprite(hidden);
                       r.enabled(false);
                       // The visible sprite sits on a child, while the weapon's own renderer is
                       // disabled. The icon must therefore take the child's sprite and not the
                       // first one it meets.
                       o.engine().createObject("blade", &o).addComponent<SpriteRenderer>().sprite(sword);
                   }};
    player.weapons = {blade};
    auto& iconObject = engine.createObject("weaponIcon");
    auto& image = iconObject.addComponent<Image>();
    auto& icon = iconObject.addComponent<CurrentWeaponIcon>();
    icon.player = player;
    engine.step();
    // Called after the step, because the weapon instance is made from the template when the player
    // starts.
    icon.UpdateHUD();
    EXPECT_EQ(image.sprite(), sword);

    auto& ability = engine.createObject("ability");
    auto& abilityImage = ability.addComponent<Image>();
    auto& abilityIcon = ability.addComponent<AbilityIcon>();
    engine.step();
    abilityIcon.SetIcon(false);
    EXPECT_NEAR(abilityImage.color().a, 100 / 255.f, 1e-6);
    abilityIcon.SetIcon(true);
    EXPECT_EQ(abilityImage.color().a, 1);

    auto& score = engine.createObject("score");
    score.addComponent<TextLabel>();
    // From here on this name hides the fixture's label() helper within the test.
    auto& label = score.addComponent<ScoreLabel>();
    engine.step();
    label.SetScore(42);
    EXPECT_EQ(score.component<TextLabel>()->text(), "42");
}

TEST_F(HudTest, AmmoCounterFollowsTheCurrentRangedWeapon) {
    Template gun{"icepick_gun", [](GameObject& o) { o.addComponent<RangedWeapon>().name = "icepick_gun"; }};
    player.weapons = {gun};
    auto& counter = engine.createObject("ammo").addComponent<AmmoUI>();
    counter.player = player;
    counter.currentClipAmmoText = label("clip");
    counter.totalAmmoText = label("total");
    engine.step();
    // The first frame creates the player's weapon; the second gives the counter a frame in which
    // that weapon already exists.
    engine.step();
    ASSERT_TRUE(counter.weapon);
    // The setter alone must refresh the text, as no frame runs before the check.
    counter.weapon->currentClipAmmo(7);
    EXPECT_EQ(counter.currentClipAmmoText->text(), "7");
    EXPECT_TRUE(counter.totalAmmoText->enabled());
}

TEST_F(HudTest, StatTextUsesTheShortestNumber) {
    EXPECT_EQ(UIManager::statText(1.25f, 7), "ATK SPEED: 1.25 \nATK:7");
}

}  // namespace

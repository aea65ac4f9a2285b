// The bag the player carries through the arena's "Level" scene, headless: apples picked up go
// into it and the HUD's count, F eats one for 5 hit points, a charger used from the bag repairs
// the weapon in hand, a full bag leaves the pickup where it lies, the bag outlives the game, and
// B opens its panel over a paused run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/hub/BuildList.h"
#include "core/GameManager.h"
#include "core/Health.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "enemies/Collectable.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/OfflineSettings.h"
#include "tests/platform/TempDataFolder.h"
#include "ui/CharacterHUD.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

using namespace minicade;
using InventorySystem::ItemGrid;

namespace {

// Both ids lie outside 1 to 12, the ids with which the full-bag test fills the bag, so the filler
// can never be mistaken for an apple or a charger.
constexpr int kApple = 1004, kCharger = 1002;

// One game: an engine that loads the arena, over the data folder of the test.
struct ArenaGame {
    Engine engine;
    GameManager* game = nullptr;

    // The order matters: the build list must be there before "Level" can be loaded by name, and
    // the callback must be registered before the load to switch networking off as the scene
    // arrives. game is read after two frames and may be null, which the fixture's SetUp checks.
    ArenaGame() {
        engine.random().seed(3);
        content::addBuildList(engine);
        engine.onSceneLoaded([](Scene&) {
            if (GameManager::instance) GameManager::instance->networkingEnabled = false;
        });
        engine.loadScene("Level");
        engine.runFrames(2);
        game = GameManager::instance;
    }
    Player& player() { return *game->player; }
    ItemGrid& bag() { return *ItemGrid::Instance; }
    // Takes a pointer to the HUD member, so one helper reads the apple count as well as the
    // charger count.
    const std::string& hudCount(Ref<TextLabel> CharacterHUD::*text) {
        return (UIManager::of(game)->characterHUD.get()->*text)->text();
    }
    // The nearest pickup that goes into the bag as `itemId`.
    Collectable* pickupOf(int itemId) {
        // Returns the first match in the order the engine lists them, or null. Skipping collected
        // ones lets a test call this repeatedly and get a new pickup each time.
        for (Collectable* c : engine.findObjectsOfType<Collectable>())
            if (c->itemId == itemId && !c->autoUseWhenCollect && !c->collected) return c;
        return nullptr;
    }
    // Puts the player on the pickup for a few physics steps.
    void walkOnto(Collectable& pickup) {
        // The player is set down on the spot rather than walked there; the frames afterwards give
        // the physics time to notice the overlap.
        player().transform().position(pickup.transform().position());
        engine.runFrames(6);
    }
    // Whether a floating text shown now holds `fragment`.
    bool floated(const std::string& fragment) {
        for (const auto& t : UIManager::of(game)->floatingTextManager->floatingTexts)
            if (t->active && t->text && t->text->text().find(fragment) != std::string::npos) return true;
        return false;
    }
    // Key down and key up each get a frame of their own. Without the release, a second press of
    // the same key, as in the F and B tests, would not count as a new one.
    void press(Key k) {
        engine.system<Input>().feed(InputEvent::keyDown(k));
        engine.step();
        engine.system<Input>().feed(InputEvent::keyUp(k));
        engine.step();
    }
};

struct ArenaBag : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the data folder and the offline
    // settings exist before the engine starts and outlast it.
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    // Held by pointer so that a test can end one game and start another over the same data folder.
    std::unique_ptr<ArenaGame> run = std::make_unique<ArenaGame>();

    void SetUp() override {
        // The helpers dereference both without a check, so a failed load has to stop the test
        // here.
        ASSERT_NE(run->game, nullptr);
        ASSERT_NE(ItemGrid::Instance, nullptr);
    }
};

TEST_F(ArenaBag, AnAppleGoesIntoTheBagAndTheHudAndFHealsFiveWithIt) {
    EXPECT_EQ(run->hudCount(&CharacterHUD::appleCountText), "0");
    Collectable* apple = run->pickupOf(kApple);
    ASSERT_NE(apple, nullptr);
    // The Ref turns false once the object is destroyed, whereas the raw apple pointer must not be
    // touched after the pickup is taken.
    Ref<GameObject> lying(apple->gameObject());
    run->walkOnto(*apple);
    EXPECT_FALSE(lying);  // taken
    EXPECT_EQ(run->bag().firstStackCount(kApple), 1);
    EXPECT_EQ(run->hudCount(&CharacterHUD::appleCountText), "1");

    Player& player = run->player();
    // Twenty points below the maximum leave room for the whole healing amount, so the cap cannot
    // hide a wrong value.
    player.hitPoint(player.maxHitPoint() - 20);
    const int before = player.hitPoint();
    run->press(Key::F);
    EXPECT_EQ(player.hitPoint(), before + InventorySystem::InventoryManager::kHealingAmount);
    EXPECT_EQ(run->bag().firstStackCount(kApple), 0);
    EXPECT_EQ(run->hudCount(&CharacterHUD::appleCountText), "0");
    // With none left, F does nothing.
    run->press(Key::F);
    EXPECT_EQ(player.hitPoint(), before + InventorySystem::InventoryManager::kHealingAmount);
}

TEST_F(ArenaBag, WhatWasCollectedIsThereAfterTheGameIsStartedAgain) {
    for (int i = 0; i < 2; ++i) {
        Collectable* apple = run->pickupOf(kApple);
        ASSERT_NE(apple, nullptr);
        run->walkOnto(*apple);
    }
    ASSERT_EQ(run->bag().firstStackCount(kApple), 2);
    // The old game must be gone before the new one is built. Assigning make_unique directly would
    // construct the second while the first still lives, and both share the static
    // GameManager::instance and ItemGrid::Instance.
    run.reset();
    run = std::make_unique<ArenaGame>();
    // SetUp does not run again for the second game, so its bag is checked here.
    ASSERT_NE(ItemGrid::Instance, nullptr);
    EXPECT_EQ(run->bag().firstStackCount(kApple), 2);
    EXPECT_EQ(run->hudCount(&CharacterHUD::appleCountText), "2");
}

TEST_F(ArenaBag, AChargerUsedFromTheBagRepairsTheWeaponInHand) {
    Collectable* charger = run->pickupOf(kCharger);
    ASSERT_NE(charger, nullptr);
    run->walkOnto(*charger);
    ASSERT_EQ(run->bag().firstStackCount(kCharger), 1);
    EXPECT_EQ(run->hudCount(&CharacterHUD::chargerCountText), "1");

    Weapon* weapon = run->player().currentWeapon();
    ASSERT_NE(weapon, nullptr);
    // The weapon's wear is an ordinary Health component on its object. The step lets it start
    // before the value is set to 10, so the repair begins from a known figure and ends at 15, well
    // under the maximum of 30.
    auto& wear = weapon->gameObject().addComponent<Health>();
    wear.maxValue = 30;
    run->engine.step();
    wear.value(10);
    // Ties the weapon to the charger's item id, so that using this item counts as a repair for it.
    weapon->repairItemId = kCharger;
    auto* manager = InventorySystem::InventoryManager::Instance;
    ASSERT_NE(manager, nullptr);
    manager->useItem(run->bag().firstStackOf(kCharger));
    EXPECT_EQ(wear.value(), 15);
    EXPECT_EQ(run->bag().firstStackCount(kCharger), 0);
    EXPECT_EQ(run->hudCount(&CharacterHUD::chargerCountText), "0");
    EXPECT_EQ(manager->lastMessage, "使用了充电器");
}

TEST_F(ArenaBag, AFullBagLeavesThePickupWhereItLiesAndSaysSo) {
    ItemGrid& bag = run->bag();
    // The id cycles from 1 to 12 and back to 1, since 12 % 12 + 1 is 1, until no slot remains. The
    // ASSERT also ends the loop if an item is refused. No apple is among them, so the pickup
    // cannot join an existing stack.
    for (int id = 1; bag.equipBag.RemainSlot() > 0; id = id % 12 + 1) ASSERT_TRUE(bag.AddItem(id, 1));
    Collectable* apple = run->pickupOf(kApple);
    ASSERT_NE(apple, nullptr);
    Ref<GameObject> lying(apple->gameObject());
    run->walkOnto(*apple);
    EXPECT_TRUE(lying);
    EXPECT_FALSE(apple->collected);
    EXPECT_EQ(bag.firstStackCount(kApple), 0);
    EXPECT_TRUE(run->floated("背包已满"));
}

// What the player owns and the game could not read is said over the player when the run starts.
TEST_F(ArenaBag, ABagOrCatalogueThatCannotBeReadIsSaidOnScreen) {
    // A null bagFile or weaponsCatalogue leaves that file as it is, so each case spoils just one
    // thing.
    struct Case {
        const char* what;
        const char* bagFile;
        const char* weaponsCatalogue;
        const char* said;
    } cases[] = {
        {"an item of no catalogue", "<Inventory><inventory_items><item id=\"777\"/></inventory_items></Inventory>", nullptr,
         "背包里有 1 件物品暂时无法读取，已原样保留"},
        {"a bag file that is not XML", "<Inventory><inventory_items><item", nullptr, "背包文件已损坏，已另存为 test.xml.broken-1"},
        {"a broken equipment catalogue", nullptr, "<ItemMes><Item ID=\"1\" type=\"sword\"/></ItemMes>",
         "物品目录 ItemMes_Weapons.xml 有错误"},
    };
    // Taken once, before the loop points the "assets" setting at a copy inside the data folder,
    // which is wiped at the start of each round.
    const auto gameAssets = assetFolder();
    for (const Case& c : cases) {
        // The running game is ended before its data folder is removed beneath it. Starting from an
        // empty folder also keeps the number in "test.xml.broken-1" at 1.
        run.reset();
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        if (c.bagFile) ASSERT_TRUE(writeFileAtomic(data.path() / "test.xml", c.bagFile));
        const auto assets = data.path() / "assets";
        // The whole asset folder is copied, so a catalogue can be overwritten without touching the
        // game's own files.
        std::filesystem::copy(gameAssets, assets, std::filesystem::copy_options::recursive);
        if (c.weaponsCatalogue) ASSERT_TRUE(writeFileAtomic(assets / "inventory" / "ItemMes_Weapons.xml", c.weaponsCatalogue));
        Settings::set("assets", assets.string());
        run = std::make_unique<ArenaGame>();
        // The constructor has run just two frames by now, so the message must appear right at the
        // start of the run.
        EXPECT_TRUE(run->floated(c.said)) << c.what;
    }
}

TEST_F(ArenaBag, BOpensThePanelOverAPausedRunAndClosesIt) {
    run->press(Key::B);
    GameObject* panel = run->engine.find("BagPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(run->game->pausedBy(GameManager::PauseHold::Bag));
    EXPECT_EQ(run->engine.time().timeScale(), 0.f);
    // Time stands still at this point, so the second B also shows that the key is still answered
    // at a time scale of 0. The panel is looked up anew afterwards, because the old pointer may no
    // longer be valid.
    run->press(Key::B);
    EXPECT_EQ(run->engine.find("BagPanel"), nullptr);
    // Here paused() is asked instead of pausedBy: no hold of whatever kind may remain after the
    // bag is closed.
    EXPECT_FALSE(run->game->paused());
    EXPECT_EQ(run->engine.time().timeScale(), 1.f);
}

}  // namespace

/*
 * Takes one engine from a stored profile through the start menu, the training room, the arena and
 * back to the menu, counting the requests and ad loads made on the way. The fixture registers the
 * scenes after the base set-up, and its click calls the button directly, without the mouse. The
 * profile must be saved before the first scene loads, because the purchase later draws on its
 * coins.
 */
#include "tests/online/online_fixture.h"

#include "content/hub/BuildList.h"
#include "menu/StartMenu.h"
#include "menu/UpgradeItem.h"
#include "menu/UpgradePage.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"

using namespace minicade;

namespace {

struct StartSceneTest : testsupport::OnlineTest {
    void SetUp() override {
        OnlineTest::SetUp();
        content::addBuildList(*engine);
    }
    void click(const std::string& name) {
        GameObject* o = engine->find(name);
        ASSERT_NE(o, nullptr) << name;
        o->component<Button>()->click();
    }
};

TEST_F(StartSceneTest, MenuReachesTheTrainingRoomAndTheArenaAndKeepsOneCoordinator) {
    Settings::set("contact.group", "777");
    Save profile;
    profile.pesos = 60;
    {
        // The profile as an earlier session left it.
        auto& saves = engine->createObject("seed").addComponent<SaveManager>();
        saves.SaveGame(profile);
        engine->destroy(saves.gameObject());
        engine->step();  // the destroy takes effect before the load is queued
    }
    engine->loadScene(0);
    run(1);
    ASSERT_NE(StartMenu::Instance, nullptr);
    EXPECT_EQ(StartMenu::Instance->contactText->text(), "TapTap 玩家交流群：777");
    RewardedAdsInitializer* ads = RewardedAdsInitializer::instance;
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->adsReady);
    EXPECT_EQ(requestsTo("/init").size(), 1u);
    EXPECT_EQ(requestsTo("/version.txt").size(), 1u);

    click("TrainingRoomButton");
    run(0.2);
    ASSERT_NE(UpgradePage::Instance, nullptr);
    EXPECT_EQ(requestsTo("/trainroom").size(), 1u);
    auto* item = engine->find("Item_max_hp")->component<UpgradeItem>();
    EXPECT_EQ(item->neededCoin, 50);
    ASSERT_TRUE(item->learn());
    // The 60 seeded coins less the price of 50; reading the stored profile shows that the purchase
    // was saved at once.
    EXPECT_EQ(storedProfile().pesos, 10);

    engine->step();  // the flash panel starts before the load is queued
    click("Play");
    run(0.2);
    EXPECT_EQ(engine->activeScene().name(), "Level");
    EXPECT_EQ(RewardedAdsInitializer::instance, ads);  // kept across the load
    EXPECT_EQ(engine->find("StartMenu"), nullptr);

    engine->loadScene("Menu");
    run(1);
    EXPECT_EQ(RewardedAdsInitializer::instance, ads);
    EXPECT_EQ(engine->findObjectsOfType<RewardedAdsInitializer>().size(), 2u);  // the new one idles
    // Still the single load from the first menu visit: the second initializer asked for no advert
    // of its own.
    EXPECT_EQ(engine->system<LocalAdNetwork>().loadsRequested(), 1);
}

}  // namespace

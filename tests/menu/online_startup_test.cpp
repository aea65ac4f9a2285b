/*
 * Checks the game's start under a store: the contact line for each store, the anti-addiction
 * service, and the ways in which the game is told to end. Main starts the service when a game id
 * is set. Notices come from the service's own thread and are acted on in a later engine step, so
 * the tests step between a notice and its effect. The service and the launch screen are static and
 * outlive an engine, so the fixture resets the screen before each test and releases the service
 * after it.
 */
#include "tests/online/online_fixture.h"

#include "menu/StartMenu.h"
#include "menu/UpgradeItem.h"
#include "menu/UpgradePage.h"
#include "online/AutoUpgrader.h"
#include "online/Main.h"
#include "online/RewardedAdsInitializer.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/input/Input.h"
#include "platform/store/AntiAddictionService.h"
#include "platform/ui/Button.h"

using namespace minicade;
using Platform = StartMenu::Platform;

namespace {

TEST(StartMenuText, ContactLineIsFilledForEachStore) {
    struct Case { Platform platform; const char* text; const char* expected; };
    // Every occurrence of a placeholder is replaced, as "3839/3839" shows. A platform value
    // outside the enumeration is shown as 4399, and text without placeholders stays as it is.
    for (auto c : {Case{Platform::TapTap, "加入{platform}群 {qqGroup}", "加入TapTap群 12345"},
                   Case{Platform::P3839, "{platform}/{platform}", "3839/3839"},
                   Case{Platform::GuangHuanZhuShou, "{platform}", "光环助手"},
                   Case{static_cast<Platform>(9), "{platform}", "4399"},
                   Case{Platform::P4399, "没有占位符", "没有占位符"},
                   Case{Platform::TapTap, "{qqGroup}", "12345"}})
        EXPECT_EQ(StartMenu::fillContactText(c.text, c.platform, "12345"), c.expected) << c.text;
    // This is the identifier, not the display name 光环助手 that goes into the contact line.
    EXPECT_EQ(StartMenu::platformName(Platform::GuangHuanZhuShou), "GuangHuanZhuShou");
    EXPECT_EQ(StartMenu::parsePlatform("P3839"), Platform::P3839);
    EXPECT_FALSE(StartMenu::parsePlatform("Other"));
}

struct StoreStartupTest : testsupport::OnlineTest {
    void SetUp() override {
        OnlineTest::SetUp();
        StoreLaunchScreen::reset();
    }
    void TearDown() override {
        // Released before the base class destroys the engine and the log, while both still exist.
        AntiAddictionService::releaseSdk();
        OnlineTest::TearDown();
    }
    Main& startMain() {
        auto& main = engine->createObject("Main").addComponent<Main>();
        // Main decides about the service in its first frame, so serviceStarted() means something
        // only after this step.
        engine->step();
        return main;
    }
};

TEST_F(StoreStartupTest, WithoutAGameIdTheServiceIsNotStarted) {
    auto& main = startMain();
    EXPECT_FALSE(main.serviceStarted());
    EXPECT_FALSE(AntiAddictionService::running());
}

TEST_F(StoreStartupTest, TimeUpNoticeFromTheServiceThreadEndsTheGameOnTheMainThread) {
    Settings::set("antiaddiction.gameId", "27001");
    auto& main = startMain();
    ASSERT_TRUE(main.serviceStarted());
    EXPECT_TRUE(AntiAddictionService::running());
    engine->step();
    EXPECT_TRUE(log->contains("code = 1000,msg = started"));
    EXPECT_FALSE(log->contains("9042"));

    // A code other than the time-up one must not end the game, whatever its text holds.
    AntiAddictionService::injectNotice(1234, "other\nnotice");
    engine->step();
    EXPECT_FALSE(engine->quitRequested());
    AntiAddictionService::injectNotice(AntiAddictionService::kTimeUp, "time is up");
    EXPECT_FALSE(engine->quitRequested());  // handed over, not acted on in the service's thread
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(log->contains("launchobject 不为空"));
    // Ending the game also takes away the launch screen that SetUp put back.
    EXPECT_FALSE(StoreLaunchScreen::present());

    engine->destroy(main.gameObject());
    // The destruction needs a frame to take effect before the service is seen to stop.
    engine->step();
    EXPECT_FALSE(AntiAddictionService::running());
    EXPECT_TRUE(log->contains("destroy : 游戏对象被销毁了"));
}

TEST_F(StoreStartupTest, AScriptedTimeUpEndsTheGameRightAfterTheStart) {
    Settings::set("antiaddiction.gameId", "27001");
    // The local service sends this notice by itself, so nothing is injected here.
    Settings::set("antiaddiction.local.code", "2005");
    StoreLaunchScreen::exit();  // no launch screen: the game still ends
    startMain();
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_TRUE(log->contains("launchobject 为空"));
}

TEST_F(StoreStartupTest, RefusedParametersAndTheBackKey) {
    Settings::set("antiaddiction.gameId", "27001");
    Settings::set("antiaddiction.password", "12");
    startMain();
    engine->step();
    EXPECT_TRUE(log->contains("code = 1001"));
    // Refused parameters are logged but do not end the game. The back key must still work without
    // the service.
    EXPECT_FALSE(engine->quitRequested());
    engine->system<Input>().feed(InputEvent::keyDown(Key::Escape));
    engine->step();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace

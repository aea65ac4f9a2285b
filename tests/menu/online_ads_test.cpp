/*
 * Drives the rewarded-video coordinator against a local ad network and checks its loads, retries,
 * rewards and waiting dialogs. Settings under "ads.local" script how adverts behave, and the tests
 * move the engine's clock forward to let loads, waits and videos pass. The coordinator pays
 * according to the intention held when a video ends, so that is set before the show. Results are
 * read where they land: the stored profile, the server's recorded requests, the page's label or
 * the arena's revive count. The last test needs no engine and covers scrambled texts and the
 * choice of ad account.
 */
#include "tests/online/online_fixture.h"

#include "core/GameManager.h"
#include "menu/UpgradePage.h"
#include "online/RewardedAdsInitializer.h"
#include "online/ScrambledText.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

using namespace minicade;
using Intention = RewardedAdsInitializer::AdsIntention;

namespace {

struct AdsTest : testsupport::OnlineTest {
    // Creating a coordinator does not yet ask for a video. The first load comes in a later engine
    // step, so settings changed in between still apply to it.
    RewardedAdsInitializer& coordinator(const char* name = "AdsManager") {
        return engine->createObject(name).addComponent<RewardedAdsInitializer>();
    }
    // One network belongs to the engine and serves every coordinator in it, so its load count is a
    // total over all of them.
    LocalAdNetwork& network() { return engine->system<LocalAdNetwork>(); }
    // Unscaled times at which the coordinator asked for a video, over `seconds`.
    std::vector<double> loadTimes(double seconds) {
        std::vector<double> times;
        // Starts from the loads already requested, so only new ones are listed.
        int seen = network().loadsRequested();
        double end = engine->time().unscaledTime() + seconds;
        while (engine->time().unscaledTime() < end) {
            engine->step();
            // Catches up if several loads were asked for in one frame. Each gets that frame's
            // time, so the gaps are exact only to about a frame.
            for (; seen < network().loadsRequested(); ++seen) times.push_back(engine->time().unscaledTime());
        }
        return times;
    }
    // Shows a video for the intention and plays it to its end.
    void watch(RewardedAdsInitializer& ads, Intention intention) {
        // The assertions end this helper and not the calling test, which then fails on its own
        // expectations.
        ASSERT_TRUE(ads.adsReady);
        ads.currentAdsIntention = intention;
        ads.showRewardedVideo();
        ASSERT_TRUE(network().playing());
        // With the fixture's length of 0.5 a video closes after about 2.5 s, so 3.5 s leaves a
        // second over. run() also waits until the reward's request has been answered.
        run(3.5);
        ASSERT_FALSE(network().playing());
    }
};

TEST_F(AdsTest, FailedLoadsAreRetriedAfterTwoToTwelveSecondsThenGivenUp) {
    Settings::set("ads.local.fail", "100");
    // Without a load delay, the time between two loads is the retry wait alone.
    Settings::set("ads.local.delay", "0");
    auto& ads = coordinator();
    // The six waits add up to 42 s. A further retry, 14 s after the last, would come at 56 s and
    // still fall inside the 80 s.
    auto times = loadTimes(80);
    ASSERT_EQ(times.size(), 7u);  // the first load and six retries
    const double expected[] = {2, 4, 6, 8, 10, 12};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.05) << "retry " << i + 1;
    EXPECT_EQ(ads.retryTimes, 6);
    EXPECT_FALSE(ads.adsReady);
    EXPECT_EQ(network().lastExtras().size(), 0u);
}

TEST_F(AdsTest, ASuccessResetsTheRetryCount) {
    // The first two loads fail and the third succeeds. The waits of 2 and 4 s put that third load
    // at about 6 s, within the 8 s run below.
    Settings::set("ads.local.fail", "2");
    Settings::set("ads.local.delay", "0");
    auto& ads = coordinator();
    engine->runFor(8);
    ASSERT_TRUE(ads.adsReady);
    EXPECT_EQ(ads.retryTimes, 0);
    EXPECT_EQ(network().loadsRequested(), 3);

    // The video already loaded can still be shown. The setting affects the load that follows its
    // closing.
    Settings::set("ads.local.fill", "no");
    ads.showRewardedVideo();
    auto times = loadTimes(6);  // closed after 2.5 s, that load fails and is retried 2 s later
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 2, 0.05);
    // Loads fail at about 2.5 and 4.5 s, and each failure raises the count. The next retry, 4 s
    // after the second, lies beyond the 6 s window.
    EXPECT_EQ(ads.retryTimes, 2);
}

TEST_F(AdsTest, CoinRewardCreditsTheStoredProfileOnceAndRefreshesThePage) {
    Save profile;
    profile.pesos = 70;
    saveManagerWith(profile);  // its loaded copy is still empty
    auto& page = engine->createObject("Page").addComponent<UpgradePage>();
    auto& canvas = createCanvas(*engine, "Canvas");
    page.coinText = &meshText(canvas, "Coins");
    auto& ads = coordinator();
    auto& idle = coordinator("SecondAdsManager");  // a second coordinator must not pay again
    run(1);
    ASSERT_TRUE(ads.adsReady);
    EXPECT_FALSE(idle.adsReady);
    EXPECT_EQ(network().loadsRequested(), 1);
    EXPECT_EQ(network().lastExtras().at("UserId"), "test_user_id");
    watch(ads, Intention::FetchCoin);

    // The stored 70 plus a reward of 50. Counting from the empty loaded copy would have lost the
    // 70.
    EXPECT_EQ(storedProfile().pesos, 120);
    auto reports = requestsTo("/fetchcoin");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(param(reports[0], "coin_balance"), "120");
    EXPECT_EQ(page.coinText->text(), "120");
    EXPECT_EQ(ads.currentAdsIntention, Intention::FetchCoin);  // never reset
    EXPECT_EQ(network().loadsRequested(), 2);  // the next video is loading
}

TEST_F(AdsTest, ReviveRespawnsTheArenaAndUndoWithoutATileGameIsSkipped) {
    auto& manager = engine->createObject("GameManager").addComponent<GameManager>();
    manager.networkingEnabled = false;
    Save profile;
    profile.pesos = 5;
    saveManagerWith(profile);
    auto& ads = coordinator();
    run(1);
    ASSERT_TRUE(ads.adsReady);
    manager.tryRevive();  // hands the coordinator the revive its reward calls
    ASSERT_TRUE(network().playing());
    run(3.5);
    EXPECT_EQ(manager.revives().currentReviveTimes, 1);

    // Gives the next video time to load, since watch() requires one to be ready.
    run(1);
    watch(ads, Intention::RevertAction);
    EXPECT_TRUE(log->contains("no tile game in this scene; the undo reward is skipped"));
    // The skipped undo must not fall through to another reward, so both the revive count and the
    // coins stay as they were.
    EXPECT_EQ(manager.revives().currentReviveTimes, 1);
    EXPECT_EQ(storedProfile().pesos, 5);

    // The coordinator was handed this manager's revive earlier. Once the object is gone, a revive
    // reward has to be skipped with a log line and not call into it.
    engine->destroy(manager.gameObject());
    run(1);
    watch(ads, Intention::Revive);
    EXPECT_TRUE(log->contains("no arena is running; the revive reward is skipped"));
    EXPECT_EQ(log->errors(), 0);
}

TEST_F(AdsTest, AVideoSkippedBeforeItsEndPaysNothing) {
    Settings::set("ads.local.skip", "yes");
    saveManagerWith(Save{});
    auto& ads = coordinator();
    // One step is enough to request a video, but the fixture's delay of 0.5 s keeps it from being
    // ready for the show below.
    engine->step();
    ads.showRewardedVideo();  // nothing loaded yet: nothing happens
    EXPECT_FALSE(network().playing());
    run(1);
    watch(ads, Intention::FetchCoin);
    // The intention was FetchCoin, so a video played to its end would have paid here.
    EXPECT_EQ(storedProfile().pesos, 0);
    EXPECT_TRUE(requestsTo("/fetchcoin").empty());
}

struct CoinButtonTest : AdsTest {
    RewardedAdsInitializer* ads = nullptr;
    Button* button = nullptr;
    GameObject *loading = nullptr, *notWorking = nullptr;

    void SetUp() override {
        AdsTest::SetUp();
        saveManagerWith(Save{});
        ads = &coordinator();
        auto& canvas = createCanvas(*engine, "Canvas");
        loading = &createRect(canvas, "Loading", {}, {10, 10}).gameObject();
        notWorking = &createRect(canvas, "NotWorking", {}, {10, 10}).gameObject();
        loading->setActive(false);
        notWorking->setActive(false);
        ads->adsLoadingDialog = loading;
        ads->adsNotWorkingConfirmDialog = notWorking;
        button = &createButton(canvas, "WatchAd", "看广告", {}, {100, 40});
        // tryFetchCoin() is not given a button. Selecting it in the router is the one link made
        // here between this button and the coordinator that disables it.
        engine->system<EventRouter>().select(button);
    }
};

TEST_F(CoinButtonTest, NoVideoWithinThreeSecondsShowsTheNotWorkingDialog) {
    Settings::set("ads.local.fill", "no");
    // The set-up has not stepped the engine, so the first load happens here and already sees the
    // setting above.
    engine->step();
    ads->tryFetchCoin();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(button->interactable());
    // The checks at 2.9 s and 3.1 s enclose the end of the three-second wait.
    engine->runFor(2.9);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(notWorking->activeSelf());
    engine->runFor(0.2);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(notWorking->activeSelf());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(network().playing());
}

TEST_F(CoinButtonTest, AVideoReadyDuringTheWaitsIsShownAfterThatWait) {
    // The video is ready at about 2.5 s, inside the wait, yet is not shown before the wait ends at
    // 3 s.
    Settings::set("ads.local.delay", "2.5");
    // Long enough for the video to be still playing when the button is checked at about 4.2 s.
    Settings::set("ads.local.length", "5");
    engine->step();
    ads->tryFetchCoin();
    engine->runFor(2.9);
    EXPECT_TRUE(ads->adsReady);
    EXPECT_FALSE(network().playing());
    engine->runFor(0.2);
    EXPECT_TRUE(network().playing());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(button->interactable());  // until a second after the show
    engine->runFor(1.1);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(notWorking->activeSelf());
}

TEST(AdsAccount, ScrambledTextsAndTheBuildChoice) {
    // The round trip has to keep empty text and characters of several UTF-8 bytes, including one
    // of four.
    for (std::string plain : {"local-app-id", "", "中文 ✓ 𝄞"}) {
        auto scrambled = Util::encode(plain, 0x5A3C);
        ASSERT_TRUE(scrambled);
        EXPECT_EQ(Util::decode(*scrambled, 0x5A3C), plain);
    }
    EXPECT_EQ(Util::decode(Settings::get("ads.build1.appIdSecret")), "local-app-id-arena");
    EXPECT_EQ(Util::decode(Settings::get("ads.appKey")), "local-app-key");
    LogCapture log;
    EXPECT_FALSE(Util::decode("not base64!", 1));
    EXPECT_FALSE(Util::decode("//79/Q==", 1));  // bytes that are not UTF-8
    // Without a key argument, decode() depends on this setting. The same text that was readable
    // above now gives nothing.
    Settings::set("ads.scrambleKey", "0x1FFFF");
    EXPECT_FALSE(Util::decode(Settings::get("ads.appKey")));
    Settings::reset();
    // The capture covers the failed decodes, whose messages must not contain the plain account
    // texts.
    EXPECT_FALSE(log.contains("local-app"));

    auto unknown = RewardedAdsInitializer::accountFor("org.example.other");
    EXPECT_EQ(unknown.placementId, Settings::get("ads.placementId"));
    // An unknown package name falls back to the first build's app id and the general placement id.
    EXPECT_EQ(unknown.appIdKey, "ads.build1.appIdSecret");
    auto tiles = RewardedAdsInitializer::accountFor("com.minicade.tiles");
    EXPECT_EQ(tiles.placementId, "b00000000000b1");
    EXPECT_EQ(tiles.appIdKey, "ads.build2.appIdSecret");
    // A placement id of the wrong form is not passed on, and a fixed one takes its place.
    Settings::set("ads.build4.placementId", "B-not-an-id");
    EXPECT_EQ(RewardedAdsInitializer::accountFor("com.minicade.tiles3").placementId, "b0000000000000");
    Settings::reset();
}

}  // namespace

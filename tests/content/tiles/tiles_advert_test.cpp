// The undo bought with an advert: no advert loaded shows the "not working" dialog; a watched
// video's reward takes back the last pick.
#include "tests/content/tiles/tiles_fixture.h"

#include "online/RewardedAdsInitializer.h"
#include "ui/UIManager.h"

namespace minicade::testsupport {
namespace {

struct TileAdvertTest : TileSceneTest {
    // The base set-up runs first, and the advert settings are then put on top of it. The short
    // delay and length keep the waits in the test small.
    void SetUp() override {
        TileSceneTest::SetUp();
        Settings::set("ads.muteLog", "false");
        Settings::set("ads.local.delay", "0.5");
        Settings::set("ads.local.length", "0.5");
    }
};

TEST_F(TileAdvertTest, AWatchedVideoTakesBackTheLastPick) {
    build({flatLevel({0, 1, 2, 0, 1, 2, 0, 1, 2})});
    start(0);
    auto* ads = RewardedAdsInitializer::instance;
    ASSERT_NE(ads, nullptr) << "started straight into the tile scene, it has a coordinator of its own";
    pick(4);
    // No engine time has passed since the pick, so the advert's loading delay is still running.
    ASSERT_FALSE(ads->adsReady);
    game->tryRevert();
    EXPECT_TRUE(game->uiManager->adsNotWorkingConfirmDialog->activeSelf());
    run(0.5);
    EXPECT_EQ(bar().size(), 1u) << "no video, no undo";

    // Closed by hand, so the later check that it is hidden speaks for the second attempt alone.
    game->uiManager->adsNotWorkingConfirmDialog->setActive(false);
    run(1.0);
    ASSERT_TRUE(ads->adsReady);
    game->tryRevert();
    EXPECT_EQ(ads->currentAdsIntention, RewardedAdsInitializer::AdsIntention::RevertAction);
    EXPECT_FALSE(game->uiManager->adsNotWorkingConfirmDialog->activeSelf());
    // Longer than the half-second video; the undo comes with its reward, not with the request.
    run(3.0);
    EXPECT_TRUE(bar().empty());
    // The pick had lowered the count to 8, and the undo restores it.
    EXPECT_EQ(game->numberOfTiles, 9);
    EXPECT_EQ(reports("/revertAction").size(), 1u);
}

}  // namespace
}  // namespace minicade::testsupport

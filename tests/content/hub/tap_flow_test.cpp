// The tap game among the collection's scenes: the hero's defeat opens the game-over scene, which
// plays the game again or goes back to the hub; a game over without a tap run (the arena's) has
// no play-again button.
#include <gtest/gtest.h>

#include "tests/platform/OfflineSettings.h"
#include "tests/platform/TempDataFolder.h"
#include "content/hub/BuildList.h"
#include "content/tap/TapEnemies.h"
#include "content/tap/TapRun.h"
#include "content/tap/TapScene.h"
#include "menu/StartMenu.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

using namespace minicade;
using namespace minicade::content;

namespace {

struct TapFlowTest : ::testing::Test {
    testsupport::TempDataFolder data;
    testsupport::OfflineSettings offline;
    Engine engine;

    void SetUp() override {
        engine.system<Input>();
        addBuildList(engine);
    }
    Button* button(const char* name) {
        GameObject* o = engine.find(name);
        return o ? o->component<Button>() : nullptr;
    }
    // A walker beside a hero with one point of life left.
    void loseTheRun() {
        TapRun* run = engine.findObjectOfType<TapRun>();
        ASSERT_NE(run, nullptr);
        run->heroLife->_life = 1;
        engine.instantiate(tapWalker({0}), kTapHeroPosition + Vec3{1.2f, 0, 0});
        for (int i = 0; i < 300 && !button("PlayAgain"); ++i) engine.step();
        ASSERT_NE(button("PlayAgain"), nullptr);
    }
};

TEST_F(TapFlowTest, TheGameOverScenePlaysTheTapGameAgainOrGoesBackToTheHub) {
    ASSERT_TRUE(engine.loadScene(kTapSceneName));
    engine.runFrames(2);
    loseTheRun();
    EXPECT_EQ(engine.findObjectOfType<TapRun>(), nullptr);
    button("PlayAgain")->click();
    engine.runFrames(2);
    EXPECT_NE(engine.findObjectOfType<TapRun>(), nullptr) << "a fresh run";
    loseTheRun();
    ASSERT_NE(button("BackToMenu"), nullptr);
    button("BackToMenu")->click();
    engine.runFrames(3);
    EXPECT_NE(engine.findObjectOfType<StartMenu>(), nullptr);
    EXPECT_NE(button("PlayTap"), nullptr) << "the hub's button for the game";
}

TEST_F(TapFlowTest, AGameOverWithoutATapRunHasOnlyTheWayBack) {
    ASSERT_TRUE(engine.loadScene("GameOver"));
    engine.runFrames(2);
    EXPECT_EQ(button("PlayAgain"), nullptr);
    EXPECT_NE(button("BackToMenu"), nullptr);
}

}  // namespace

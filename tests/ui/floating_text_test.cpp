/*
 * Checks texts that are requested through UIManager::ShowText and served by a FloatingTextManager:
 * they drift, grow, expire with game time and are then reused. The fixture links the two
 * components, and each test steps the engine once before asking for a text.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/ui/TextLabel.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

using namespace minicade;

namespace {

struct FloatingTextTest : ::testing::Test {
    Engine engine;
    // Members are initialised in declaration order, so the engine must stay above the objects it
    // creates.
    UIManager& ui = engine.createObject("UIManager").addComponent<UIManager>();
    FloatingTextManager& texts = engine.createObject("texts").addComponent<FloatingTextManager>();
    void SetUp() override { ui.floatingTextManager = texts; }
};

TEST_F(FloatingTextTest, TextsDriftPopAndAreReusedAfterExpiry) {
    engine.step();
    FloatingText* a = ui.ShowText("-5", 10, Color::white(), {1, 1, 0}, {0, 0.6f, 0}, 0.5f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text->text(), "-5");
    EXPECT_TRUE(a->go->activeInHierarchy());
    engine.runFrames(12);
    EXPECT_EQ(a->text->fontSize(), 20);  // ten frames of growth, then it holds
    EXPECT_NEAR(a->go->transform().position().y, 1 + 0.6f * 12 / 60.f, 1e-4);
    FloatingText* b = ui.ShowText("-7", 10, Color::red(), {}, {}, 0.5f);
    EXPECT_NE(a, b);  // the first is still showing
    engine.runFor(0.5);
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->go->activeSelf());
    // Both earlier texts have expired by now, so either may be reused, and its font size must
    // start from the new 30, not the grown 20.
    FloatingText* c = ui.ShowText("+3", 30, Color::green(), {}, {}, 1);
    EXPECT_TRUE(c == a || c == b);
    EXPECT_EQ(texts.floatingTexts.size(), 2u);
    EXPECT_EQ(c->text->fontSize(), 30);
}

TEST_F(FloatingTextTest, PausedTextsStandStillAndDoNotExpire) {
    engine.step();
    FloatingText* t = ui.ShowText("LEVEL UP!", 30, Color::yellow(), {0, 0, 0}, {0, 0.5f, 0}, 0.2f);
    engine.time().timeScale(0);
    // Far more frames than the 0.2 s lifetime needs, so a text timed by unscaled time would expire
    // here.
    engine.runFrames(120);
    EXPECT_TRUE(t->active);
    EXPECT_FLOAT_EQ(t->go->transform().position().y, 0);
    engine.time().timeScale(1);
    engine.runFor(0.25);
    EXPECT_FALSE(t->active);
}

}  // namespace

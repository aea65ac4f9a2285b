// The bag as a player sees it: the tool-tip panel sized to its texts within the screen on a card
// its quality's colour reads on, and the messages of a full bag.
#include <gtest/gtest.h>

#include <string>

#include "content/inventory/InventoryPanels.h"
#include "content/inventory/ToolTipLayout.h"
#include "inventory/InventoryManager.h"
#include "inventory/ToolTipSetting.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "tests/inventory/inventory_fixture.h"

using namespace minicade;
using namespace minicade::InventorySystem;
using content::inventory_ui::ToolTipLayout;
using content::inventory_ui::wrappedHeight;

namespace {

// The count is of pieces, not characters: a piece of five characters repeated 120 times gives 600.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Chinese characters are as wide as the font size and Latin letters 0.55 of it. At size 20 an x is
// 11 wide, so nine fit into 100, and 40 of them need four full lines and a fifth. Empty text takes
// no height, and a line break starts a line whatever the width.
TEST(ToolTipLayout, TextsWrapByTheWidthOfTheirCharacters) {
    struct Case {
        std::string text;
        float width, lines;
    } cases[] = {
        {"", 100, 0},
        {"apple", 100, 1},
        {repeated("清", 5), 100, 1},  // 5 × 20 = 100
        {repeated("清", 6), 100, 2},
        {"a\nb\nc", 100, 3},
        {repeated("x", 40), 100, 5},  // 11 a line at 20 × 0.55
    };
    // A line is 1.3 times the font size high, so two lines at size 20 make 52.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(wrappedHeight(c.text, 20, c.width), c.lines * 20 * 1.3f) << c.text;
}

struct ToolTipPanel : ::testing::Test {
    testsupport::InventoryWorld w;
    GameObject& canvas = createCanvas(w.engine, "Canvas");
    ToolTipSetting* tip = nullptr;
    ToolTipLayout* layout = nullptr;

    void SetUp() override {
        content::inventory_ui::buildToolTipPanel(canvas);
        tip = canvas.component<ToolTipSetting>();
        layout = canvas.component<ToolTipLayout>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them again.
        ASSERT_TRUE(tip && layout);
    }
    Vec2 panelSize() const { return layout->panel->sizeDelta(); }
    // The position is the label's centre and y grows upwards, so half the height is subtracted.
    // The panel's own bottom is at minus half its height, which is what the results are compared
    // with.
    float bottomOf(const Ref<TextLabel>& label) const {
        auto* rect = label->gameObject().component<RectTransform>();
        return rect->anchoredPosition().y - rect->sizeDelta().y / 2;
    }
};

TEST_F(ToolTipPanel, GrowsWithItsTextsAndKeepsThemInside) {
    tip->SetToolTip({1, ItemLevel::Green, "苹果", "清脆多汁。", "恢复 5 点生命"});
    // A short tool tip gives the height to compare with, so the test does not depend on exact
    // margins.
    const float small = panelSize().y;
    // The report's cases: a 118-character introduction and an effect of four clauses.
    tip->SetToolTip({1, ItemLevel::Green, "苹果", repeated("清脆多汁的红苹果，", 13) + "一",
                     "恢复 5 点生命，攻击 +3，速度 +10%，冷却 -1 秒，持续 30 秒"});
    const float large = panelSize().y;
    // 13 times 9 characters plus one make the 118. The panel must grow by more than 100 and yet
    // stay within the layout's maximum.
    EXPECT_GT(large, small + 100);
    EXPECT_LE(large, layout->maxHeight);
    // Every text stands inside the panel, the introduction last.
    EXPECT_GE(bottomOf(tip->description), -large / 2);
    // Lower on the panel means a smaller y, so the order from the top is title, effect,
    // description.
    EXPECT_LT(bottomOf(tip->effect), bottomOf(tip->title));
    EXPECT_LT(bottomOf(tip->description), bottomOf(tip->effect));
}

// When the texts do not fit, the introduction gives way before the effect. A tall effect therefore
// cuts even an introduction of one character.
TEST_F(ToolTipPanel, TextsTallerThanTheScreenAreCutToFit) {
    const std::string tall = repeated("很长的文字", 120);  // 600 characters, the catalogue's limit
    struct Case {
        const char* what;
        std::string introduction, effect;
        bool introductionCut, effectCut;
    } cases[] = {
        {"a tall introduction", tall, "短", true, false},
        {"a tall effect", "短", tall, true, true},  // the effect keeps the room; the introduction goes
        {"both tall", tall, tall, true, true},
    };
    for (const Case& c : cases) {
        tip->SetToolTip({1, ItemLevel::Blue, "卷轴", c.introduction, c.effect});
        EXPECT_FLOAT_EQ(panelSize().y, layout->maxHeight) << c.what;
        // The label also holds the colour tags, so a comparison for equality would fail even for a
        // whole text. Not finding the full text inside the label is what shows a cut.
        EXPECT_EQ(tip->description->text().find(c.introduction) == std::string::npos, c.introductionCut) << c.what;
        EXPECT_EQ(tip->effect->text().find(c.effect) == std::string::npos, c.effectCut) << c.what;
        // The small allowance covers rounding in the float sums when the text ends exactly at the
        // panel's edge.
        EXPECT_GE(bottomOf(tip->description), -layout->maxHeight / 2 - 0.01f) << c.what;
    }
}

TEST_F(ToolTipPanel, LightQualityColoursGetADarkCard) {
    // Each call shows a new tool tip and then reads the card, so the colour must be set anew each
    // time and not just when the panel is built.
    auto cardOf = [this](ItemLevel level) {
        tip->SetToolTip({1, level, "x", "y", "z"});
        return layout->card->color();
    };
    const Color dark = cardOf(ItemLevel::White);
    EXPECT_EQ(cardOf(ItemLevel::Orange), dark);
    for (ItemLevel level : {ItemLevel::None, ItemLevel::Green, ItemLevel::Blue, ItemLevel::Purple, ItemLevel::Pink}) {
        const Color light = cardOf(level);
        // The three channels add up to at most 3, so a gap above 1.5 demands clearly different
        // cards rather than two neighbouring shades.
        EXPECT_GT(light.r + light.g + light.b, dark.r + dark.g + dark.b + 1.5f) << static_cast<int>(level);
    }
}

// A game may try to pick up the same item in every step. Each attempt is refused, but the message
// is held back until the repeat time has passed.
TEST(BagMessages, AFullBagSaysSoOnceWhileAskedAgainAndAgain) {
    testsupport::InventoryWorld w(2);
    auto& manager = w.root.addComponent<InventoryManager>();
    int shown = 0;
    // lastMessage keeps its text and cannot tell one showing from ten, so the showings are counted
    // through the listener.
    manager.messageShown.addListener([&shown](const std::string&) { ++shown; });
    ASSERT_TRUE(w.grid.AddItem(1, 1));
    ASSERT_TRUE(w.grid.AddItem(2, 1));
    for (int step = 0; step < 10; ++step) {
        EXPECT_FALSE(w.grid.AddItem(3, 1));
        w.engine.step();
    }
    EXPECT_EQ(manager.lastMessage, "背包已满");
    EXPECT_EQ(shown, 1);
    // The extra tenth of a second takes the clock past the repeat time; the next refusal may then
    // show the message again.
    w.engine.runFor(InventoryManager::kRepeatSeconds + 0.1);
    EXPECT_FALSE(w.grid.AddItem(3, 1));
    EXPECT_EQ(shown, 2);
}

}  // namespace

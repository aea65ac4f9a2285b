// The ruler's challenge layer: each answer's effect on its resource and on the texts, the empty
// effect, fewer buttons than answers, negative resources, the end panel with its verdict, the
// effect texts' forms, and the ruler's heartbeat schedule on the arena manager.
#include <gtest/gtest.h>

#include <string>

#include "ArenaFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ruler/RulerEffect.h"
#include "ruler/RulerSimulatorGameManager.h"
#include "ruler/RulerSimulatorUIManager.h"
#include "ruler/RulerVerdict.h"

using namespace minicade;

namespace {

// A ruler layer with its texts and `buttons` answer buttons, every resource at `start`.
struct RulerRig {
    Engine engine;
    RulerSimulatorGameManager* ruler = nullptr;
    RulerSimulatorUIManager* ui = nullptr;

    // Builds the whole screen first and the ruler last. The ruler needs its start values and its
    // UI manager before the closing step, because that step brings the first situation onto the
    // screen, and tests read the texts right after `build`.
    void build(int buttons, int start = 50) {
        GameObject& canvas = engine.createObject("RulerCanvas");
        ui = &canvas.addComponent<RulerSimulatorUIManager>();
        // Looping over pointers to the four fields lets one statement create and assign all the
        // resource labels.
        for (Ref<TextLabel>* t : {&ui->foodText, &ui->economyText, &ui->peopleText, &ui->militaryText})
            *t = &engine.createObject("ResourceText", &canvas).addComponent<TextLabel>();
        ui->challengeDescriptionText = &engine.createObject("Description", &canvas).addComponent<TextLabel>();
        for (int i = 0; i < buttons; ++i) {
            GameObject& b = engine.createObject("Choice", &canvas);
            // The label must be a child named "Text", since `buttonText` finds it by that name.
            engine.createObject("Text", &b).addComponent<TextLabel>();
            // The place in this list is the answer's index: button 0 gives the first answer.
            ui->choiceButtons.emplace_back(b.addComponent<Button>());
        }
        ui->challengePanel = engine.createObject("ChallengePanel", &canvas);
        ui->endPanel = engine.createObject("EndPanel", &canvas);
        // The end panel starts hidden, so finding it active later proves that the last answer
        // opened it.
        ui->endPanel->setActive(false);
        ui->endResourcesText = &engine.createObject("EndResources", &canvas).addComponent<TextLabel>();
        ui->verdictText = &engine.createObject("Verdict", &canvas).addComponent<TextLabel>();
        ruler = &engine.createObject("Ruler").addComponent<RulerSimulatorGameManager>();
        ruler->_food = ruler->_economy = ruler->_people = ruler->_military = start;
        ruler->UIManager = ui;
        engine.step();
    }
    // `i` counts from 0 and must be below the number of buttons built, as nothing checks it here.
    std::string buttonText(int i) {
        return ui->choiceButtons[static_cast<size_t>(i)]->transform().find("Text")->gameObject().component<TextLabel>()->text();
    }
    // Goes through the button instead of calling `choose`, so the link from button to answer is
    // tested too.
    void click(int i) { ui->choiceButtons[static_cast<size_t>(i)]->click(); }
    // Answers 1-based answers to the first situations in turn.
    void answer(std::initializer_list<int> answers) {
        // Clicking moves the layer on, so a list such as {2, 1} gives the second answer to the
        // current situation and the first answer to the next. A later call carries on from there.
        for (int a : answers) click(a - 1);
    }
};

// Joins the rig to a gtest fixture for tests that need one layer. The table tests create a
// `RulerRig` per case instead, so no case inherits the resources of the one before.
struct RulerLayer : ::testing::Test, RulerRig {};

TEST(RulerAnswers, EachAnswerChangesItsResourceAndMovesOn) {
    struct Case {
        int situation, answer;  // 1-based
        int peopleChange;
    };
    const Case cases[] = {
        {1, 1, +5}, {1, 2, -10}, {1, 3, 0},   {2, 1, +5}, {2, 2, -10}, {2, 3, 0},
        {3, 1, +5}, {3, 2, -10}, {3, 3, -20}, {4, 1, -20}, {4, 2, +5}, {4, 3, -10},
        {5, 1, +5}, {5, 2, -10}, {5, 3, 0},   {6, 1, +5}, {6, 2, -10}, {6, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.situation) + "." + std::to_string(c.answer));
        RulerRig layer;
        layer.build(3);
        // Situations 3 and 4 do cost people here, -20 and -10, so a case for situation 5 starts
        // from 20 instead of 50. That is why the check below compares with `before` and not with a
        // fixed total.
        for (int s = 1; s < c.situation; ++s) layer.click(2);  // the third answers of 1, 2, 5 change nothing
        const int before = layer.ruler->people();
        layer.click(c.answer - 1);
        EXPECT_EQ(layer.ruler->people() - before, c.peopleChange);
        EXPECT_EQ(layer.ruler->food(), 50);
        EXPECT_EQ(layer.ruler->military(), 50);
        // The index counts from 0 while `situation` counts from 1, so after answering situation 3
        // the index is 3, which is the fourth situation.
        EXPECT_EQ(layer.ruler->currentChallengeIdx, c.situation);
        // No engine step lies between the click and this check: the label has to be rewritten by
        // the answer itself.
        EXPECT_EQ(layer.ui->peopleText->text(), "人民： " + std::to_string(layer.ruler->people()));
    }
}

TEST_F(RulerLayer, TheScreenShowsTheSituationAndTheResources) {
    build(3);
    EXPECT_EQ(ui->challengeDescriptionText->text(), "你碰见有人在随地吐痰");
    EXPECT_EQ(buttonText(0), "劝阻并教育他");
    EXPECT_EQ(buttonText(2), "不管他");
    EXPECT_EQ(ui->foodText->text(), "粮食： 50");
    EXPECT_EQ(ui->economyText->text(), "经济： 50");
    EXPECT_EQ(ui->militaryText->text(), "军队： 50");
    click(2);  // the empty effect: nothing changes, the next situation shows
    EXPECT_EQ(ruler->people(), 50);
    EXPECT_EQ(ui->challengeDescriptionText->text(), "有人在公园里踢长椅");
    EXPECT_EQ(buttonText(1), "上前去踢他");
}

TEST_F(RulerLayer, WithTwoButtonsTheThirdAnswerIsNeverOffered) {
    // A situation has three answers but there are two buttons here, so filling the screen must
    // stop at the buttons that exist.
    build(2);
    EXPECT_EQ(buttonText(0), "劝阻并教育他");
    EXPECT_EQ(buttonText(1), "你向他吐了一口老痰");
    click(1);
    EXPECT_EQ(buttonText(1), "上前去踢他");
    EXPECT_EQ(ruler->people(), 40);
}

TEST_F(RulerLayer, AResourceBelowZeroIsShownAsItIs) {
    build(3, 0);
    answer({2});  // people -10
    answer({2});  // -10 more
    EXPECT_EQ(ui->peopleText->text(), "人民： -20");
    // The setter replaces the value instead of adding to it: -20 becomes -15, not -35. It also
    // refreshes the label.
    ruler->people(-15);
    EXPECT_EQ(ui->peopleText->text(), "人民： -15");
}

TEST(RulerEnd, AfterTheSixthAnswerTheEndPanelShowsTheVerdict) {
    struct Case {
        std::initializer_list<int> answers;
        int people;
        RulerVerdictKind kind;
    };
    // All start from 50 people. The first row adds 5 six times for 80, the second gains 5 twice
    // for 60, and the third loses 10+10+20+20+10+10 for -30.
    const Case cases[] = {
        {{1, 1, 1, 2, 1, 1}, 80, RulerVerdictKind::Loved},
        {{3, 3, 1, 2, 3, 3}, 60, RulerVerdictKind::Feared},
        {{2, 2, 3, 1, 2, 2}, -30, RulerVerdictKind::Hated},
    };
    for (const Case& c : cases) {
        RulerRig layer;
        layer.build(3);
        layer.answer(c.answers);
        EXPECT_TRUE(layer.ruler->finished());
        EXPECT_EQ(layer.ruler->people(), c.people);
        EXPECT_TRUE(layer.ui->endPanel->activeSelf());
        EXPECT_FALSE(layer.ui->challengePanel->activeSelf());
        // The buttons hang on the canvas and not on the challenge panel, so hiding the panel does
        // not hide them and they are checked one by one.
        for (auto& b : layer.ui->choiceButtons) EXPECT_FALSE(b->gameObject().activeSelf());
        EXPECT_EQ(rulerVerdictKind(layer.ruler->resources()), c.kind);
        EXPECT_EQ(layer.ui->verdictText->text(), rulerVerdictText(layer.ruler->resources()));
        EXPECT_NE(layer.ui->endResourcesText->text().find("人民 " + std::to_string(c.people)), std::string::npos);
        layer.ruler->choose(0);  // past the last situation nothing is read or changed
        EXPECT_EQ(layer.ruler->people(), c.people);
        // The extra `choose(0)` must not be recorded as a seventh answer either.
        EXPECT_EQ(layer.ruler->answersGiven.size(), 6u);
    }
}

TEST(RulerEffectText, ReadsTheResourceAndTheSignedAmount) {
    struct Case {
        const char* text;
        const char* resource;
        int amount;
        bool badNumber;
    };
    // `badNumber` is set when a sign is followed by something that is no whole number or does not
    // fit an `int`. Text without a sign, or with two as in "a+1+2", gives amount 0 without the
    // flag. Names are not checked, so "gold" passes.
    const Case cases[] = {
        {"people+5", "people", 5, false}, {"people-10", "people", -10, false}, {"food+0", "food", 0, false},
        {"", "", 0, false},               {"people", "people", 0, false},       {"people+", "people", 0, true},
        {"people+x", "people", 0, true},  {"a+1+2", "a", 0, false},              {"gold+7", "gold", 7, false},
        {"people+99999999999", "people", 0, true},
    };
    for (const Case& c : cases) {
        RulerEffect e = parseRulerEffect(c.text);
        EXPECT_EQ(e.resource, c.resource) << c.text;
        EXPECT_EQ(e.amount, c.amount) << c.text;
        EXPECT_EQ(e.badNumber, c.badNumber) << c.text;
    }
}

TEST_F(RulerLayer, AnEffectWithoutANumberCountsZeroAndIsLoggedOnce) {
    build(3);
    ruler->challenges[0].choicesResult[0] = "people+";
    ruler->challenges[1].choicesResult[0] = "people+";
    // The first situation was already put on the screen by `build`, so it is filled in again after
    // the effects are edited.
    ruler->fillChallengeUI();
    LogCapture log;
    answer({1, 1});
    EXPECT_EQ(ruler->people(), 50);
    // Both answers meet the same broken text, yet one message is expected for the two.
    EXPECT_EQ(log.count("has no whole number"), 1);
}

struct RulerHeartbeat : testsupport::ArenaFixture {
    void SetUp() override { buildArena(); }
};

TEST_F(RulerHeartbeat, HeartbeatsAfterThirtyAndNinetySecondsThenEveryTwoMinutes) {
    // `buildArena` switches networking off, so it has to be turned on again before the first step.
    game->networkingEnabled = true;
    // These are gaps between heartbeats, not times: 30, then 30+60=90, then 90+120=210. The last
    // gap repeats, which gives 330.
    game->heartbeat().heartbeatIntervals = {30, 60, 120};
    GameManager::instance = game;
    LogCapture log;
    engine.step();
    std::vector<int> sentAt;
    int seen = 0;
    // 335 seconds reach just past the fourth heartbeat at 330 and end well before a fifth at 450.
    for (int s = 1; s <= 335; ++s) {
        engine.runFor(1);
        int now = log.count("call api /heartbeat");
        // The log count is a running total, so a rise marks a new heartbeat. Looking once a second
        // fixes its time to within about a second, hence the tolerance of 1 below.
        if (now > seen) sentAt.push_back(s);
        seen = now;
    }
    // This must stop the test on failure, because the lines below index four entries.
    ASSERT_EQ(sentAt.size(), 4u);
    EXPECT_NEAR(sentAt[0], 30, 1);
    EXPECT_NEAR(sentAt[1], 90, 1);
    EXPECT_NEAR(sentAt[2], 210, 1);
    EXPECT_NEAR(sentAt[3], 330, 1);
}

}  // namespace

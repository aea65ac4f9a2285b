// The text cache behind every drawn label: a text drawn again is found rather than rendered again,
// the cache keeps at most its bound, and what it dropped to make room leaves the texts it kept
// findable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/sdl/Window.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

using namespace minicade;

namespace {

constexpr int kCacheBound = 256;  // TextRenderer::kMaxTexts

struct LabelScene {
    Engine engine;
    std::vector<TextLabel*> labels;
    window::OffscreenDrawing drawing{{320, 180}};

    explicit LabelScene(int count) {
        auto& cam = engine.createObject("Main Camera").addComponent<Camera>();
        cam.transform().position({0, 0, -10});
        cam.orthographicSize(5);
        for (int i = 0; i < count; ++i) {
            auto& o = engine.createObject("label");
            o.transform().position({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10 % 10) - 5, 0});
            labels.push_back(&o.addComponent<TextLabel>());
        }
    }
    // Every label's text, `prefix` and its number; labels before `from` show none.
    void write(const std::string& prefix, int from = 0) {
        for (int i = 0; i < static_cast<int>(labels.size()); ++i)
            labels[static_cast<size_t>(i)]->text(i < from ? std::string() : prefix + std::to_string(i));
    }
    window::OffscreenDrawing::Counts draw() { return drawing.draw(engine); }
};

TEST(TextCache, ATextDrawnAgainIsFoundAndEachPartOfItsKeyMakesAnotherEntry) {
    LabelScene scene(3);
    ASSERT_TRUE(scene.drawing.ok());
    scene.write("分数 ");
    auto first = scene.draw();
    EXPECT_EQ(first.textsRendered, 3);
    EXPECT_EQ(scene.draw().textsRendered, 0) << "unchanged labels are found";
    struct Case {
        const char* change;
        void (*apply)(TextLabel&);
        int rendered;
    };
    const Case cases[] = {
        {"fading only", [](TextLabel& l) { l.color({1, 1, 1, 0.5f}); }, 0},
        {"another colour", [](TextLabel& l) { l.color({1, 0, 0, 0.5f}); }, 1},
        {"another size", [](TextLabel& l) { l.fontSize(30); }, 1},
        {"another alignment", [](TextLabel& l) { l.alignment(TextAlignment::UpperLeft); }, 1},
        {"another text", [](TextLabel& l) { l.text("分数 99"); }, 1},
        {"back to an earlier text", [](TextLabel& l) { l.text("分数 0"); }, 0},
    };
    for (const Case& c : cases) {
        c.apply(*scene.labels[0]);
        auto counts = scene.draw();
        EXPECT_EQ(counts.textsRendered, c.rendered) << c.change;
        EXPECT_EQ(scene.draw().textsRendered, 0) << c.change << ", drawn again";
    }
}

// Rounds of more new texts than the cache holds: it stays at its bound, and the most recently
// drawn texts it kept are all found afterwards, however many it dropped on the way.
TEST(TextCache, StaysWithinItsBoundAndFindsWhatItKeptAfterDroppingTheOldest) {
    const int count = kCacheBound + 44;
    LabelScene scene(count);
    ASSERT_TRUE(scene.drawing.ok());
    for (int round = 0; round < 4; ++round) {
        scene.write("第" + std::to_string(round) + "轮 ");
        auto counts = scene.draw();
        EXPECT_EQ(counts.textsRendered, count) << "round " << round;
        EXPECT_EQ(counts.cachedTexts, kCacheBound) << "round " << round;
    }
    // The last round's last kCacheBound texts are the ones kept.
    scene.write("第3轮 ", count - kCacheBound);
    auto kept = scene.draw();
    EXPECT_EQ(kept.textsRendered, 0);
    EXPECT_EQ(kept.cachedTexts, kCacheBound);
    const int dropped = count - kCacheBound - 1;
    scene.write("", count);
    scene.labels[static_cast<size_t>(dropped)]->text("第3轮 " + std::to_string(dropped));
    EXPECT_EQ(scene.draw().textsRendered, 1) << "a dropped text is rendered again";
}

// A tool tip of millions of characters once overran the font library; 200 000 drew nothing.
TEST(TextCache, AnyTextIsDrawnHoweverLong) {
    LabelScene scene(2);
    ASSERT_TRUE(scene.drawing.ok());
    // And one wrapped in a panel, as a tool tip is.
    GameObject& canvas = createCanvas(scene.engine, "Canvas");
    scene.labels.push_back(&createText(canvas, "ToolTip", "", 18, {}, {300, 160}));
    for (size_t length : {200'000u, 1'000'000u, 4'000'000u}) {
        // Each begins with its length: the cut texts differ too.
        std::string chinese = std::to_string(length);
        while (chinese.size() < length) chinese += "清醒的苹果，";
        scene.labels[0]->text(std::to_string(length) + std::string(length, 'x'));
        scene.labels[1]->text(chinese);
        scene.labels[2]->text(chinese);
        EXPECT_EQ(scene.draw().textsRendered, 3) << length;
        EXPECT_EQ(scene.draw().textsRendered, 0) << "found again: " << length;
    }
}

}  // namespace

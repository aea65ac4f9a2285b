// Colour tags in label texts: runs of one colour each, nesting, and tags that are not colour
// tags staying in the text.
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace minicade;

namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1};

TEST(RichTextTest, ColourTagsBecomeRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Made without an alpha, these must equal the runs of both the eight-digit tags ending in ff
    // and the six-digit ones.
    const Color orange = Color::rgba8(255, 165, 0), blue = Color::rgba8(0, 0, 255);
    // A closing tag returns to the enclosing colour, not to the base: after y, z is orange again.
    // An empty pair of tags leaves no run at all.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"<color=#ffa500ff>龙鳞盾</color>", {{"龙鳞盾", orange}}},
        {"a<color=#ffa500>b</color>c", {{"a", kBase}, {"b", orange}, {"c", kBase}}},
        {"<color=#ffa500ff>x<color=#0000ff>y</color>z</color>", {{"x", orange}, {"y", blue}, {"z", orange}}},
        {"<color=#ffa50080>half</color>", {{"half", Color::rgba8(255, 165, 0, 128)}}},
        // Not colour tags: shown as written.
        {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
        {"<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
        {"<color=#12>x", {{"<color=#12>x", kBase}}},
        {"a</color>b", {{"a</color>b", kBase}}},
        {"<color=#ffffff", {{"<color=#ffffff", kBase}}},
        {"<color=#ffa500></color>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColorTags(c.text, kBase), c.runs) << c.text;
}

TEST(RichTextTest, TheLabelsAlphaScalesTheTagsAlpha) {
    // The tag's alpha 80 is 128 / 255, about 0.502; times the base's 0.5 that gives 0.251, within
    // the tolerance of 0.25.
    auto runs = parseColorTags("<color=#ffffff80>x</color>", kBase.withAlpha(0.5f));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 0.25f, 0.01f);
    // Stripping keeps multi-byte characters whole.
    EXPECT_EQ(stripColorTags("<color=#008000ff>短剑</color> +8"), "短剑 +8");
}

}  // namespace

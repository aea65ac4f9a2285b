/*
 * Checks text formatting, strict number parsing and seeded random ranges against literal results.
 * The cases share no state; the random one advances two equally seeded generators in step.
 */
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Text.h"

using namespace minicade;

TEST(TextTest, CompositeFormatting) {
    EXPECT_EQ(format("{0} and {1}, {0}", "a", 2), "a and 2, a");
    // Doubled braces come out single, and a placeholder whose argument is absent stays as written.
    EXPECT_EQ(format("{{0}} {2}", 1), "{0} {2}");
    EXPECT_EQ(format("{0:0.0}%", 0.5f), "0.5%");
    EXPECT_EQ(format("{0}", 0.3f * 100), "30.000002");  // shortest float text, not rounded
}

TEST(TextTest, NumbersParseWholeTextWithoutLocale) {
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("+2"), 2.0);
    EXPECT_FALSE(parseDouble("1,5"));
    EXPECT_FALSE(parseDouble(" 1"));
    EXPECT_FALSE(parseDouble(""));
    EXPECT_EQ(parseInt("-12"), -12);
    EXPECT_FALSE(parseInt("3.0"));
    EXPECT_EQ(numberText(0.1f), "0.1");
    EXPECT_EQ(numberText(1e20), "1e+20");
}

TEST(RandomTest, RangesAndDeterminism) {
    Random a(7), b(7);
    bool sawMin = false;
    for (int i = 0; i < 20000; ++i) {
        int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        EXPECT_EQ(v, b.range(0, 3));
        float f = a.range(2.f, 4.f);
        EXPECT_EQ(f, b.range(2.f, 4.f));
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 4.f);
        sawMin |= v == 0;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(a.range(5, 5), 5);
    // An empty or reversed range gives back its first argument: (5, 2) yields 5.
    EXPECT_EQ(a.range(5, 2), 5);
}

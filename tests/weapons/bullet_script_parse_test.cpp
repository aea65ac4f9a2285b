// The bullet script's text forms: lines, commands and value forms, with their failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapons/BulletScript.h"

using namespace minicade;
namespace bs = minicade::bullet_script;

namespace {

using Lines = std::vector<std::string>;

TEST(BulletScriptText, CommandsSplitAtCommasAndTheirOneEqualsSign) {
    auto commands = bs::parseLine(" bc = 5 ,sba=10,noop, cd=1=2,rso=");
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].key, "bc");
    EXPECT_EQ(commands[0].value, "5");
    EXPECT_EQ(commands[2].key, "noop");
    EXPECT_EQ(commands[2].value, "");
    // Two "=" signs: the key stands, the value is empty and then fails to read as a number.
    EXPECT_EQ(commands[3].key, "cd");
    EXPECT_EQ(commands[3].value, "");
    EXPECT_FALSE(bs::number(commands[3].value));
    EXPECT_EQ(commands[4].value, "");
}

TEST(BulletScriptText, EachFormKeepsItsOwnLines) {
    const std::string text = "bc=1\n\n  # a comment\n----\n   \n  ---- separator\nbc=2 \n";
    // Stage scripts drop comments and separators, recognised after trimming; lines stay untrimmed.
    EXPECT_EQ(bs::stageLines(text), (Lines{"bc=1", "bc=2 "}));
    // Without stages a separator is an ordinary line.
    EXPECT_EQ(bs::fullModeLines(text), (Lines{"bc=1", "----", "  ---- separator", "bc=2"}));
    // Random sample groups cut at every "----"; the text after the second cut is its own group.
    auto groups = bs::sampleGroups("bc=1\n----\nbc=2\nbc=3\n----");
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], (Lines{"bc=1"}));
    EXPECT_EQ(groups[1], (Lines{"bc=2", "bc=3"}));
    EXPECT_TRUE(groups[2].empty());
    EXPECT_TRUE(bs::fullModeLines("  \n # only a comment\n").empty());
}

TEST(BulletScriptText, ValueFormsReadOrSayWhyNot) {
    EXPECT_FLOAT_EQ(*bs::number("-1.5"), -1.5f);
    for (const char* bad : {"", "1,5", "abc", "1.5x", "nan", "inf"}) EXPECT_FALSE(bs::number(bad)) << bad;
    // Finite but so large that a fan angle, an offset or a speed made from it overflows.
    EXPECT_FLOAT_EQ(*bs::number("-1000000"), -1e6f);
    for (const char* huge : {"3e38", "-2.1e30", "1000001"}) {
        auto r = bs::number(huge);
        EXPECT_FALSE(r) << huge;
        EXPECT_NE(r.error().find("beyond the script's range of ±1000000"), std::string::npos) << r.error();
    }
    EXPECT_FALSE(bs::position("b[0]+3e38|0")) << "an offset is a script number too";
    EXPECT_EQ(*bs::integer("-3"), -3);
    for (const char* bad : {"1.5", "", "99999999999"}) EXPECT_FALSE(bs::integer(bad)) << bad;
    EXPECT_EQ(*bs::count("0"), 0);
    EXPECT_EQ(*bs::count("2147483647"), 2147483647);
    for (const char* negative : {"-1", "-2147483648"})
        EXPECT_NE(bs::count(negative).error().find("is a negative count"), std::string::npos) << negative;
    EXPECT_TRUE(*bs::boolean("TRUE"));
    EXPECT_FALSE(*bs::boolean("False"));
    EXPECT_FALSE(bs::boolean("yes"));
    EXPECT_EQ(*bs::numberList("0.2|-0.2| 3"), (std::vector<float>{0.2f, -0.2f, 3}));
    for (const char* bad : {"", "1||2", "1|x"}) EXPECT_FALSE(bs::numberList(bad)) << bad;
    EXPECT_EQ(*bs::integerList("1|2"), (std::vector<int>{1, 2}));
    EXPECT_EQ(*bs::bulletReference(" b[12] "), 12);
    for (const char* bad : {"b[-1]", "b[]", "b[1", "45", "c[1]"}) {
        auto r = bs::bulletReference(bad);
        EXPECT_FALSE(r) << bad;
        EXPECT_FALSE(r.error().empty()) << bad;
    }
}

TEST(BulletScriptText, PositionsAreNumbersOrBulletReferencesWithOffsets) {
    struct Case {
        const char* text;
        int xIdx, yIdx;
        float xNumber, xOffset, yNumber, yOffset;
        int lastIdx;
    };
    const Case cases[] = {
        {"1.5|-2", -1, -1, 1.5f, 0, -2, 0, -1},
        {"b[0]+1|b[0]", 0, 0, 0, 1, 0, 0, 0},
        {"b[3]|7", 3, -1, 0, 0, 7, 0, 3},
        {"2|b[1]-0.5", -1, 1, 2, 0, 0, -0.5f, 1},
        {"b[2]+1|b[4]-2", 2, 4, 0, 1, 0, -2, 4},
    };
    for (const Case& c : cases) {
        auto p = bs::position(c.text);
        ASSERT_TRUE(p) << c.text << ": " << p.error();
        EXPECT_EQ(p->x.bulletIdx, c.xIdx) << c.text;
        EXPECT_EQ(p->y.bulletIdx, c.yIdx) << c.text;
        EXPECT_FLOAT_EQ(p->x.number, c.xNumber) << c.text;
        EXPECT_FLOAT_EQ(p->x.offset, c.xOffset) << c.text;
        EXPECT_FLOAT_EQ(p->y.number, c.yNumber) << c.text;
        EXPECT_FLOAT_EQ(p->y.offset, c.yOffset) << c.text;
        EXPECT_EQ(p->bulletIdx(), c.lastIdx) << c.text;
    }
    for (const char* bad : {"1.5", "1|2|3", "b[0]*2|1", "b[-1]|0", "b[0]+|0", "x|1", ""})
        EXPECT_FALSE(bs::position(bad)) << bad;
}

}  // namespace

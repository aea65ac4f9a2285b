/*
 * Checks the mapping between C++ structs and JSON text in both directions, and the parsers beneath
 * it. Talent and Profile describe themselves through jsonFields(), which pairs each key with a
 * member pointer; toJsonText and fromJsonText walk that list, nested structs and vectors included.
 * Reading is all or nothing: a bad value leaves the target as it was and the log names the key's
 * path. The parsers return an empty result and an error text instead of throwing.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/Json.h"

namespace minicade {
namespace {

// Enums travel as their number, so Ice is written as 2; reordering the values would change the
// meaning of stored text.
enum class Element { None, Fire, Ice };

struct Talent {
    std::string skillName;
    // Member initialisers double as the values for missing keys, which is why this one is not
    // zero.
    int skillLevel = 1;
    float skillDamage = 0;
    bool isTalent = true;

    // The order of this tuple is the order of the keys in the written text.
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("skillName", &Talent::skillName), jsonField("skillLevel", &Talent::skillLevel),
                          jsonField("skillDamage", &Talent::skillDamage), jsonField("isTalent", &Talent::isTalent)};
    }
};

// Declared in an order that is not alphabetical, so a sorting writer would show.
struct Profile {
    int pesos = 0;
    long experience = 0;
    double rage = 0;
    Element element = Element::None;
    std::vector<Talent> talentSkills;
    bool level1Finished = false;
    std::vector<int> levelsFinished;
    std::vector<float> speeds;
    Talent favourite;

    static constexpr auto jsonFields() {
        return std::tuple{jsonField("pesos", &Profile::pesos),
                          jsonField("experience", &Profile::experience),
                          jsonField("rage", &Profile::rage),
                          jsonField("element", &Profile::element),
                          jsonField("talentSkills", &Profile::talentSkills),
                          jsonField("level1Finished", &Profile::level1Finished),
                          jsonField("levelsFinished", &Profile::levelsFinished),
                          jsonField("speeds", &Profile::speeds),
                          jsonField("favourite", &Profile::favourite)};
    }
};

// Every field of Profile differs from its default, so one that is skipped in either direction
// shows. The experience does not fit in 32 bits, and 1e20f is written with an exponent.
Profile sampleProfile() {
    Profile p;
    p.pesos = 104;
    p.experience = 5'000'000'000L;
    p.rage = 0.1;
    p.element = Element::Ice;
    p.talentSkills = {{"max_hp", 2, 1.5f, true}, {"attack_speed", 3, 0.1f, false}};
    p.level1Finished = true;
    p.levelsFinished = {0, 2};
    p.speeds = {0.3f, 1e20f};
    p.favourite = {"magnet", 4, 2.25f, false};
    return p;
}

TEST(Json, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    std::string text = toJsonText(sampleProfile());
    EXPECT_EQ(text,
              R"({"pesos":104,"experience":5000000000,"rage":0.1,"element":2,"talentSkills":[)"
              R"({"skillName":"max_hp","skillLevel":2,"skillDamage":1.5,"isTalent":true},)"
              R"({"skillName":"attack_speed","skillLevel":3,"skillDamage":0.1,"isTalent":false}],)"
              R"("level1Finished":true,"levelsFinished":[0,2],"speeds":[0.3,1e+20],)"
              R"("favourite":{"skillName":"magnet","skillLevel":4,"skillDamage":2.25,"isTalent":false}})");

    Profile back;
    ASSERT_TRUE(fromJsonText(text, back));
    EXPECT_EQ(toJsonText(back), text);
    // Members are compared directly as well: equal texts alone would not show a value that reading
    // and writing both distort.
    EXPECT_EQ(back.talentSkills.at(1).skillDamage, 0.1f);
    EXPECT_EQ(back.speeds.at(1), 1e20f);
    EXPECT_EQ(back.element, Element::Ice);
}

TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    struct Case {
        float value;
        const char* text;
    };
    // Widening 0.1f to double and printing that would give 0.10000000149011612; the shortest
    // digits that give back the same float are wanted. A third needs eight of them, and whole
    // numbers keep ".0" so that they stay floats in the text.
    for (auto [value, text] : {Case{0.1f, "0.1"}, Case{0.3f, "0.3"}, Case{30.0f, "30.0"}, Case{-2.5f, "-2.5"},
                               Case{1.0f / 3.0f, "0.33333334"}, Case{16777216.0f, "16777216.0"}}) {
        Talent t;
        t.skillDamage = value;
        auto json = toJson(t);
        EXPECT_EQ(dumpCompact(json["skillDamage"]), text) << value;
        Talent back;
        ASSERT_TRUE(fromJson(json, back));
        EXPECT_EQ(back.skillDamage, value);
    }
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Profile p;
    // The unknown key holds an object with an array, so skipping it means skipping a whole
    // subtree. The array element names one key and takes the rest from Talent's defaults.
    ASSERT_TRUE(fromJsonText(R"({"pesos":7,"future":{"x":[1,2]},"talentSkills":[{"skillName":"a"}]})", p));
    EXPECT_EQ(p.pesos, 7);
    EXPECT_EQ(p.experience, 0);
    EXPECT_FALSE(p.level1Finished);
    ASSERT_EQ(p.talentSkills.size(), 1u);
    EXPECT_EQ(p.talentSkills[0].skillName, "a");
    EXPECT_EQ(p.talentSkills[0].skillLevel, 1);  // the element's own default
    EXPECT_TRUE(p.talentSkills[0].isTalent);
}

TEST(Json, AWrongTypeRejectsTheWholeTextAndNamesTheKey) {
    struct Case {
        const char* text;
        const char* key;
    };
    // Nothing is converted silently: 1.5 is no int, 1 is no bool and true is no int. 3000000000 is
    // over the int maximum of 2147483647, and 1e39 over the float maximum of about 3.4e38. A null
    // counts as a wrong type, not as a missing key. Inside arrays the path carries the index,
    // counted from 0.
    const Case cases[] = {
        {R"({"pesos":"7"})", "'pesos'"},
        {R"({"pesos":1.5})", "'pesos'"},
        {R"({"pesos":3000000000})", "'pesos'"},
        {R"({"pesos":null})", "'pesos'"},
        {R"({"level1Finished":1})", "'level1Finished'"},
        {R"({"levelsFinished":[1,"2"]})", "'levelsFinished[1]'"},
        {R"({"talentSkills":[{"skillLevel":2},{"skillLevel":true}]})", "'talentSkills[1].skillLevel'"},
        {R"({"favourite":[]})", "'favourite'"},
        {R"({"speeds":[1e39]})", "'speeds[0]'"},
        {R"([1,2])", "(top level)"},
    };
    for (const auto& c : cases) {
        Profile p = sampleProfile();
        std::string before = toJsonText(p);
        // A good value read before the bad one must not reach the target either.
        ordered_json json = *parseJson(c.text);
        // Only an object can take a key; indexing the top-level array by name would throw. The
        // sample's experience is 5000000000, so a 1 that slipped through would change the text
        // compared below.
        if (json.is_object()) json["experience"] = 1;
        LogCapture log;
        EXPECT_FALSE(fromJson(json, p)) << c.text;
        EXPECT_TRUE(log.contains(c.key)) << c.text;
        EXPECT_EQ(toJsonText(p), before) << c.text;
    }
}

TEST(Json, CompactTextIsPureAsciiWithEscapedChinese) {
    Talent t;
    t.skillName = "火焰 \"剑\"";
    std::string text = toJsonText(t);
    EXPECT_NE(text.find(R"("skillName":"\u706b\u7130 \"\u5251\"")"), std::string::npos) << text;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // pass the comparison.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    Talent back;
    ASSERT_TRUE(fromJsonText(text, back));
    EXPECT_EQ(back.skillName, t.skillName);

    // Broken UTF-8 never throws out of the writer: it is replaced, and said so.
    LogCapture log;
    EXPECT_NE(toJsonText(t).find("\\u706b"), std::string::npos);
    EXPECT_TRUE(log.lines().empty()) << "valid text passes without a word";
    // 0xff can never occur in UTF-8 and 0xc3 opens a two-byte sequence that is cut off here, so
    // each becomes one replacement character.
    t.skillName = "bad\xff\xc3";
    EXPECT_NE(toJsonText(t).find(R"("skillName":"bad\ufffd\ufffd")"), std::string::npos) << toJsonText(t);
    EXPECT_TRUE(log.contains("not UTF-8"));
}

TEST(Json, OutsideJsonNestedTooDeepIsRefusedBeforeParsing) {
    std::string error;
    EXPECT_FALSE(parseOutsideJson(std::string(100000, '[') + std::string(100000, ']'), &error));
    EXPECT_NE(error.find("deeper than 512"), std::string::npos) << error;
    std::string objects;
    // Objects count towards the depth like arrays: 600 nested ones are over 512 as well.
    for (int i = 0; i < 600; ++i) objects += R"({"a":)";
    EXPECT_FALSE(parseOutsideJson(objects + "1" + std::string(600, '}')));

    // Exactly 512 levels still pass, so the limit is inclusive.
    std::string deepest = std::string(512, '[') + std::string(512, ']');
    auto json = parseOutsideJson(deepest, &error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(dumpCompact(*json), deepest);
    // Brackets inside strings, escaped quotes included, are text and do not count.
    auto text = parseOutsideJson(R"({"a":"\"[[[[[[[[[[[[["})", &error, 1);
    // The outer object alone uses up the limit of 1, so a single bracket counted from the string
    // would refuse the text. Taking the escaped quote for the string's end would do just that.
    ASSERT_TRUE(text) << error;
    EXPECT_EQ((*text)["a"], "\"[[[[[[[[[[[[[");
}

TEST(Json, ParseReportsErrorsWithoutThrowing) {
    // In order: nothing at all, an object cut off, a key without a value, text after a complete
    // value, a byte that starts no JSON, and a trailing comma.
    for (const char* text : {"", "{", R"({"a":})", "{} trailing", "\xff", "[1,]"}) {
        // A new string each round, so a message left from the previous text cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(parseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    LogCapture log;
    Profile p;
    // This call is given no error string, so the reason has to reach the log.
    EXPECT_FALSE(fromJsonText("not json", p));
    EXPECT_TRUE(log.contains("cannot parse"));
}

}  // namespace
}  // namespace minicade

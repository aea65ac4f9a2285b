// The bot reads a level-up offer's title as a player does and weighs it on its own scale.
#include <gtest/gtest.h>

#include "content/bot/OfferValue.h"
#include "skills/TranslateManager.h"

using namespace minicade;
using namespace minicade::content;

namespace {

// With no level the title is the bare translated name; title("amulet", 3) appends a space, the 3
// and "级". The names come from TranslateManager, so the cases hold whatever text the translation
// gives.
std::string title(const char* id, int level = 0) {
    std::string name = TranslateManager::t(id);
    return level > 0 ? name + " " + std::to_string(level) + "级" : name;
}

TEST(BotOffers, ReadsTheSkillAndItsLevelFromTheTitle) {
    struct Case {
        std::string title;
        std::optional<OfferReading> reading;
    };
    // A title without a level reads as level 1, and blanks around a title are ignored. The "x级"
    // case begins with a real skill name, so a reader that matched just the start of the title
    // would fail here.
    const Case cases[] = {
        {title("move_speed_percent"), OfferReading{"move_speed_percent", 1}},
        {title("amulet", 3), OfferReading{"amulet", 3}},
        {title("nearby_lightning", 2), OfferReading{"nearby_lightning", 2}},
        {"  " + title("sword", 1) + " ", OfferReading{"sword", 1}},
        {title("sword") + " x级", std::nullopt},  // not a level: not a title it knows
        {"", std::nullopt},
        {"something else", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<OfferReading> r = readOffer(c.title);
        // The ASSERT comes first because both optionals are dereferenced below. Once it has
        // passed, an empty r means an empty expectation too, and the case is done.
        ASSERT_EQ(r.has_value(), c.reading.has_value()) << c.title;
        if (!r) continue;
        EXPECT_EQ(r->id, c.reading->id) << c.title;
        EXPECT_EQ(r->level, c.reading->level) << c.title;
    }
}

TEST(BotOffers, PicksByItsOwnValue) {
    BotState fresh;
    fresh.weapons = {"amulet"};
    BotState armed = fresh;
    // Three weapons in hand make icepick_gun a fourth in the case that uses this state.
    armed.weapons = {"amulet", "sword", "rotating_gossip"};
    BotState hurt = fresh;
    hurt.health = 0.3f;
    BotState fast = fresh;
    fast.learnt["move_speed_percent"] = 2;
    struct Case {
        const char* what;
        std::vector<std::string> titles;
        // The case keeps a reference, so the states must be declared before the table and outlive
        // it.
        const BotState& state;
        int pick;
    };
    // pick is an index into titles, and -1 stands for an empty offer. The hurt and healthy cases
    // offer the same three titles, so health alone moves the pick from 0 to 1.
    const Case cases[] = {
        {"a level of the weapon in hand beats a stat", {title("attack_speed"), title("amulet", 2), title("max_hp")}, fresh, 1},
        {"a new weapon while few are held", {title("attack_value"), title("bullet_size"), title("sword", 1)}, fresh, 2},
        {"with three weapons a stat beats a fourth", {title("icepick_gun", 1), title("attack_value")}, armed, 1},
        {"hurt, hit points come first", {title("attack_speed"), title("max_hp"), title("penetration")}, hurt, 1},
        {"healthy, they do not", {title("attack_speed"), title("max_hp"), title("penetration")}, fresh, 0},
        {"speed pays twice, then less", {title("move_speed_percent"), title("penetration")}, fast, 1},
        {"unknown titles: the first", {"?", "??", "???"}, fresh, 0},
        {"nothing offered", {}, fresh, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(bestOffer(c.titles, c.state), c.pick) << c.what;
}

}  // namespace

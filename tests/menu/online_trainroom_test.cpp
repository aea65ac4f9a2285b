/*
 * Checks the training room, where coins buy talent levels, from the price table through a purchase
 * to the saved profile. open() stores a profile before it builds the page and one item, so that
 * both start from it and the item offers the level after the one held. learn() reports an attempt
 * at an offered level to the server even when the coins do not suffice, and changes the save file
 * only on success. Tests call run() after learn() so that the report has arrived before it is
 * counted, and read the file directly through storedProfile().
 */
#include "tests/online/online_fixture.h"

#include "menu/TalentTable.h"
#include "menu/UpgradeItem.h"
#include "menu/UpgradePage.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

using namespace minicade;

namespace {

// The talent's bonus is kept in skillDamage. The two flags match those of a bought talent, so
// prepared and purchased entries look alike.
Skill talent(const std::string& name, int level, float value) {
    Skill s;
    s.skillName = name;
    s.skillLevel = level;
    s.skillDamage = value;
    s.isTalent = true;
    s.canOverlap = false;
    return s;
}

struct TrainingRoomTest : testsupport::OnlineTest {
    UpgradePage* page = nullptr;
    GameObject* notEnough = nullptr;
    GameObject* maxLevel = nullptr;

    // The page and one item for `skillName`, over a profile of `pesos` coins and `talents`.
    UpgradeItem& open(int pesos, const std::string& skillName, std::vector<Skill> talents = {}) {
        Save profile;
        profile.pesos = pesos;
        profile.talentSkills = std::move(talents);
        // Must come before the page and the item exist, since they take the balance and the
        // talents from the save file.
        saveManagerWith(profile);
        auto& canvas = createCanvas(*engine, "Canvas");
        auto& pageObject = createRect(canvas, "TrainingRoom", {}, {100, 100}).gameObject();
        page = &pageObject.addComponent<UpgradePage>();
        page->coinText = &meshText(pageObject, "Coins");
        auto& item = createRect(pageObject, "Item", {}, {100, 100}).gameObject().addComponent<UpgradeItem>();
        item.skillName = skillName;
        item.neededCoinText = &meshText(item.gameObject(), "Price");
        notEnough = &createRect(canvas, "NotEnough", {}, {10, 10}).gameObject();
        maxLevel = &createRect(item.gameObject(), "MaxLevel", {}, {10, 10}).gameObject();
        // Both panels start hidden, so a later activeSelf() shows that the item raised them.
        notEnough->setActive(false);
        maxLevel->setActive(false);
        item.notEnoughCoinDialog = notEnough;
        item.maxLevelPanel = maxLevel;
        // The first frames start the page and the item and fill in the price. This also waits for
        // the page's visit report to be answered.
        run(0.1);
        return item;
    }
    // Counting by name exposes a duplicate: a purchase that added the new level without removing
    // the old would give 2.
    int talentsNamed(const Save& s, const std::string& name) {
        return static_cast<int>(std::count_if(s.talentSkills.begin(), s.talentSkills.end(),
                                              [&](const Skill& t) { return t.skillName == name; }));
    }
};

TEST(TalentTable, PricesValuesAndLimits) {
    struct Case { const char* name; int level; int price; float value; };
    // Prices double with each level and values grow evenly. For max_hp, level 5 costs 50 * 16 =
    // 800 and gives 2 * 5 = 10.
    for (auto c : {Case{"max_hp", 1, 50, 2}, Case{"max_hp", 5, 800, 10}, Case{"attack_speed", 1, 20, 0.02f},
                   Case{"attack_speed", 4, 160, 0.08f}, Case{"move_speed_percent", 1, 30, 0.05f},
                   Case{"move_speed_percent", 5, 480, 0.25f}}) {
        auto level = talentLevel(c.name, c.level);
        ASSERT_TRUE(level) << c.name << c.level;
        EXPECT_EQ(level->price, c.price) << c.name << c.level;
        EXPECT_FLOAT_EQ(level->value, c.value) << c.name << c.level;
    }
    // Levels run from 1 to 5. A level outside that range or an unknown name yields no entry.
    EXPECT_FALSE(talentLevel("max_hp", 6));
    EXPECT_FALSE(talentLevel("max_hp", 0));
    EXPECT_FALSE(talentLevel("crit", 1));
    EXPECT_EQ(talentIcon("attack_speed"), "icons_35");
}

TEST_F(TrainingRoomTest, ShowingThePageReportsTheBalance) {
    open(10, "attack_speed");
    EXPECT_EQ(page->coinText->text(), "10");
    auto visits = requestsTo("/trainroom");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(param(visits[0], "coin_balance"), "10");
}

TEST_F(TrainingRoomTest, TooFewCoinsReportsTheAttemptAndChangesNothing) {
    auto& item = open(10, "attack_speed");
    // No talent is held, so level 1 is on offer at 20, twice what the profile has.
    EXPECT_EQ(item.neededCoin, 20);
    EXPECT_FALSE(item.learn());
    run(0.1);
    EXPECT_TRUE(notEnough->activeSelf());
    auto attempts = requestsTo("/trainroom_learn_skill");
    ASSERT_EQ(attempts.size(), 1u);
    // The whole list is compared, so the order of the parameters counts too. skill_level is the
    // level wanted, not the one held.
    std::vector<std::pair<std::string, std::string>> expected{
        {"id", deviceInfo().id}, {"coin_balance", "10"}, {"need_coin", "20"}, {"skill", "attack_speed"}, {"skill_level", "1"}};
    EXPECT_EQ(attempts[0].params, expected);
    Save stored = storedProfile();
    EXPECT_EQ(stored.pesos, 10);
    EXPECT_TRUE(stored.talentSkills.empty());
}

TEST_F(TrainingRoomTest, ExactPriceBuysTheLevelAndReplacesTheOldTalent) {
    // Level 2 costs 20 * 2 = 40, exactly the balance, so a price equal to the coins must be
    // accepted. The second talent is there to show that others are left alone.
    auto& item = open(40, "attack_speed", {talent("attack_speed", 1, 0.02f), talent("max_hp", 2, 4)});
    EXPECT_EQ(item.skill.skillLevel, 2);
    EXPECT_EQ(item.neededCoin, 40);
    ASSERT_TRUE(item.learn());
    run(0.1);
    EXPECT_FALSE(notEnough->activeSelf());
    Save stored = storedProfile();
    EXPECT_EQ(stored.pesos, 0);
    EXPECT_EQ(page->coinText->text(), "0");
    EXPECT_EQ(talentsNamed(stored, "attack_speed"), 1);
    EXPECT_EQ(talentsNamed(stored, "max_hp"), 1);
    auto bought = std::find_if(stored.talentSkills.begin(), stored.talentSkills.end(),
                               [](const Skill& s) { return s.skillName == "attack_speed"; });
    EXPECT_EQ(bought->skillLevel, 2);
    EXPECT_FLOAT_EQ(bought->skillDamage, 0.04f);
    EXPECT_TRUE(bought->isTalent);
    EXPECT_FALSE(bought->canOverlap);
    EXPECT_EQ(item.skill.skillLevel, 3);  // the next level is on offer
    // The item moves on without being reopened: level 3 costs 20 * 4 = 80.
    EXPECT_EQ(item.neededCoin, 80);
    auto attempts = requestsTo("/trainroom_learn_skill");
    ASSERT_EQ(attempts.size(), 1u);
    // The report carries the balance from before the purchase, although the stored one is now 0.
    EXPECT_EQ(param(attempts[0], "coin_balance"), "40");
    EXPECT_EQ(param(attempts[0], "skill_level"), "2");
}

TEST_F(TrainingRoomTest, NothingIsSoldBeyondLevelFive) {
    // Holding level 4 puts the last level on offer. Its price of 800 leaves 1200 of the 2000
    // coins.
    auto& item = open(2000, "max_hp", {talent("max_hp", 4, 8)});
    EXPECT_EQ(item.neededCoin, 800);
    EXPECT_FALSE(maxLevel->activeSelf());
    ASSERT_TRUE(item.learn());
    run(0.1);
    EXPECT_TRUE(maxLevel->activeSelf());
    // With level 5 bought there is no next entry in the table, so the item offers nothing and
    // shows its panel.
    EXPECT_FALSE(item.offering());
    Save stored = storedProfile();
    ASSERT_EQ(stored.talentSkills.size(), 1u);
    EXPECT_EQ(stored.talentSkills[0].skillLevel, 5);
    EXPECT_FLOAT_EQ(stored.talentSkills[0].skillDamage, 10);
    EXPECT_EQ(stored.pesos, 1200);

    EXPECT_FALSE(item.learn());  // the old price of 800 is not charged again for a level 6
    run(0.1);
    EXPECT_EQ(storedProfile().pesos, 1200);
    EXPECT_EQ(storedProfile().talentSkills[0].skillLevel, 5);
    // The refused call sends no report either; the single request is from the purchase of level 5.
    EXPECT_EQ(requestsTo("/trainroom_learn_skill").size(), 1u);
}

}  // namespace

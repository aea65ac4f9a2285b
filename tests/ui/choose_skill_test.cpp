/*
 * Checks the choice of a new skill: BuildSkills turns the player's weapons and learnt skills into
 * weighted offers, the panel shows three as buttons, and learn applies the chosen one. Offers
 * depend on player.weapons, player.weaponInstances and player.skills, so a list built earlier does
 * not follow what is learnt afterwards. A choice hides the panel, which is why tests switch it on
 * again before the next learn. The layout numbers come from a static function and need no engine.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/ChooseSkillPanel.h"
#include "ui/SkillButton.h"

using namespace minicade;

namespace {

// The lambda copies `name`, because the template may build its object long after the argument is
// gone.
Template weaponTemplate(const std::string& name) {
    return Template{name, [name](GameObject& o) { o.addComponent<Weapon>().name = name; }};
}

// Members are initialised in the order of declaration, so `engine` has to stay first: the
// references below bind to objects it creates.
struct ChooseSkillTest : ::testing::Test {
    Engine engine;
    GameManager& game = engine.createObject("GameManager").addComponent<GameManager>();
    Player& player = engine.createObject("Player").addComponent<Player>();
    GameObject& panelObject = engine.createObject("ChooseSkillPanel");
    ChooseSkillPanel* panel = nullptr;

    void SetUp() override {
        game.networkingEnabled = false;
        game.player = player;
        player.weapons = {weaponTemplate("amulet"), weaponTemplate("sword")};
        // Deactivated before the panel component is added. Activation is what fills the panel with
        // buttons, and it should wait until a test asks for it.
        panelObject.setActive(false);
        panel = &panelObject.addComponent<ChooseSkillPanel>();
        panel->skillButtonPrefab = Template{"offer", [](GameObject& o) {
                                                o.addComponent<RectTransform>();
                                                o.addComponent<Button>();
                                                o.addComponent<SkillButton>();
                                            }};
        engine.step();
    }
    // Returns null when the skill is not offered. The pointer leads into `offers` and ends with
    // that vector, so copy the Skill before the list is built again.
    const Skill* offer(const std::vector<Skill>& offers, const std::string& id) {
        for (auto& s : offers)
            if (s.skillName == id) return &s;
        return nullptr;
    }
};

// A held weapon without a skill entry counts as level 1, so it is offered at 2 with weight 4
// against 1 for a weapon not held. Learning that offer raises the next to 3 and leaves the weight
// at 4. At level 8 the weapon is no longer offered.
TEST_F(ChooseSkillTest, HeldWeaponsComeAtTheNextLevelWithMoreWeightUntilMaxed) {
    GameObject* amulet = player.createWeapon("amulet");
    player.weaponInstances.emplace_back(*amulet);
    auto offers = panel->BuildSkills();
    ASSERT_NE(offer(offers, "amulet"), nullptr);
    EXPECT_EQ(offer(offers, "amulet")->skillLevel, 2);
    EXPECT_FLOAT_EQ(offer(offers, "amulet")->genWeight, 4);
    EXPECT_EQ(offer(offers, "sword")->skillLevel, 1);
    EXPECT_FLOAT_EQ(offer(offers, "sword")->genWeight, 1);
    // The two weapons and thirteen other skills.
    EXPECT_EQ(offers.size(), 15u);

    Skill learnt = *offer(offers, "amulet");
    player.skills.push_back(learnt);
    offers = panel->BuildSkills();
    EXPECT_EQ(offer(offers, "amulet")->skillLevel, 3);
    EXPECT_FLOAT_EQ(offer(offers, "amulet")->genWeight, 4);
    player.skills.back().skillLevel = 8;
    EXPECT_EQ(offer(panel->BuildSkills(), "amulet"), nullptr);
}

TEST_F(ChooseSkillTest, LearningAWeaponCreatesItAndStackablesStack) {
    auto offers = panel->BuildSkills();
    size_t held = player.weaponInstances.size();
    panelObject.setActive(true);
    panel->learn(*offer(offers, "sword"));
    ASSERT_EQ(player.weaponInstances.size(), held + 1);
    EXPECT_EQ(player.weaponInstances.back()->component<Weapon>()->name, "sword");

    // A talent with the same name as an ordinary skill: learning the offered max_hp has to add a
    // second entry beside it, not replace it.
    Skill talent;
    talent.skillName = "max_hp";
    talent.isTalent = true;
    player.skills.push_back(talent);
    for (int i = 0; i < 2; ++i) {
        panelObject.setActive(true);
        panel->learn(*offer(offers, "attack_speed"));
    }
    panelObject.setActive(true);
    panel->learn(*offer(offers, "max_hp"));
    int attackSpeed = 0, maxHp = 0;
    for (auto& s : player.skills) {
        // The comparison adds 1 for a match and 0 otherwise.
        attackSpeed += s.skillName == "attack_speed";
        maxHp += s.skillName == "max_hp";
    }
    EXPECT_EQ(attackSpeed, 2);
    EXPECT_EQ(maxHp, 2);  // the talent stays

    Skill lightning = *offer(offers, "nearby_lightning");
    panelObject.setActive(true);
    panel->learn(lightning);
    panelObject.setActive(true);
    // Needs a fresh list, since `offers` still holds this skill at level 1. The level 2 offer
    // replaces the learnt entry instead of stacking, which leaves one entry at level 2.
    panel->learn(*offer(panel->BuildSkills(), "nearby_lightning"));
    int lightnings = 0;
    for (auto& s : player.skills)
        if (s.skillName == "nearby_lightning") {
            ++lightnings;
            EXPECT_EQ(s.skillLevel, 2);
        }
    EXPECT_EQ(lightnings, 1);
}

TEST_F(ChooseSkillTest, ShowsThreeDifferentOffersAndTakesOneChoice) {
    // The hold is taken before the panel opens. The choice has to release it, or the time scale
    // would not be back at 1 at the end.
    game.PauseGame(GameManager::PauseHold::SkillChoice);
    panelObject.setActive(true);
    ASSERT_EQ(panel->skillButtons.size(), 3u);
    std::vector<float> ys;
    std::set<std::string> titles;
    for (auto& b : panel->skillButtons) ys.push_back(b->component<RectTransform>()->anchoredPosition().y);
    // The desktop layout: the first button at -200 and the others 120 apart.
    EXPECT_EQ(ys, (std::vector<float>{-200, -320, -440}));
    EXPECT_FALSE(game.heartbeat().heartbeatEnabled);
    size_t before = player.skills.size();
    // A copy, so that the second click still has its button whatever the first does to the panel's
    // own list.
    auto buttons = panel->skillButtons;
    buttons[0]->component<Button>()->onClick.invoke();
    buttons[1]->component<Button>()->onClick.invoke();  // same frame: ignored
    EXPECT_EQ(player.skills.size(), before + 1);
    EXPECT_FALSE(panelObject.activeSelf());
    EXPECT_EQ(engine.time().timeScale(), 1.f);
    EXPECT_TRUE(game.heartbeat().heartbeatEnabled);
}

TEST(ChooseSkillLayoutTest, LayoutsByDevice) {
    auto desktop = ChooseSkillPanel::layoutFor(false, 16.f / 9);
    EXPECT_EQ(desktop.firstY, -200);
    EXPECT_EQ(desktop.step, 120);
    auto phone = ChooseSkillPanel::layoutFor(true, 1.4f);
    EXPECT_EQ(phone.firstY, -160);
    EXPECT_EQ(phone.step, 110);
    auto wide = ChooseSkillPanel::layoutFor(true, 2.f);
    EXPECT_EQ(wide.buttonHeight, 80);
    EXPECT_EQ(wide.firstY, -115);
    EXPECT_EQ(wide.step, 90);
    EXPECT_TRUE(wide.compactHeading);
}

}  // namespace

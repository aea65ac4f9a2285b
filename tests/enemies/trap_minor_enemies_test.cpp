// The special enemies: the supporter that heals the weakest living ally, the boss's fireballs and
// rage, and the mimic chest's single death.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/HudArenaFixture.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "services/SaveManager.h"
#include "enemies/Boss0.h"
#include "enemies/CollectableKinds.h"
#include "enemies/LootContainer.h"
#include "enemies/SupporterEnemy.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Settings.h"
#include "platform/ui/TextLabel.h"
#include "enemies/Enemy_Chest.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

using namespace minicade;
using minicade::main::Enemy;

namespace {

// The tests share one arena with the player far off at (50, 50). Each adds its enemies with
// `enemy()`, steps the engine once so they have started, and then writes the hit points the case
// is about. Writing them before that step would leave the start free to change them.
struct MinorEnemyTest : testsupport::HudArenaFixture {
    void SetUp() override {
        buildArena({50, 50, 0});
        // The mimic test counts `ExpItem` components, so the dropped item has to carry one.
        game->scene().expItem = {"gem", [](GameObject& gem) { gem.addComponent<ExpItem>(); }};
        engine.runFrames(2);
    }

    // Regeneration is off, so exact hit point checks are not blurred by time passing, as in the
    // five-second run of the supporter test.
    template <class T = Enemy>
    T& enemy(const char* name, int maxHp = 100) {
        GameObject& o = engine.createObject(name);
        auto& e = o.addComponent<T>();
        e._maxHitPoint = maxHp;
        e.enableHpRegen = false;
        return e;
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> shown;
        // The list also holds inactive entries, and an entry may have no label, so both are
        // checked before the text is read.
        for (auto& t : texts->floatingTexts)
            if (t->active && t->text) shown.push_back(t->text->text());
        return shown;
    }
};

TEST_F(MinorEnemyTest, TheSupporterHealsTheWeakestLivingEnemyOncePerCooldown) {
    auto& hurt = enemy("hurt");
    auto& dead = enemy("dead");
    auto& supporter = enemy<minicade::main::SupporterEnemy>("supporter");
    engine.step();
    hurt.hitPoint(30);
    dead.hitPoint(0);
    // At 0 hit points this enemy is lower than `hurt` at 30, so it would be chosen if the
    // supporter compared hit points alone.
    dead.isAlive = false;
    supporter.hitPoint(60);
    engine.step();
    EXPECT_EQ(supporter.supportTarget.get(), &hurt);

    // Two heals of 5 take `hurt` from 30 to 40. That is still below the supporter's 60, so the
    // target does not change on the way.
    engine.runFor(5);
    // Heals when more than 2 s have passed since the last: at about 2 s and 4 s.
    EXPECT_EQ(hurt.hitPoint(), 40);
    EXPECT_EQ(dead.hitPoint(), 0);
}

TEST_F(MinorEnemyTest, TheSupporterKeepsTheFirstOnTiesAndMayChooseItself) {
    auto& first = enemy("first");
    auto& second = enemy("second");
    auto& supporter = enemy<minicade::main::SupporterEnemy>("supporter");
    engine.step();
    first.hitPoint(50);
    second.hitPoint(50);
    engine.step();
    EXPECT_EQ(supporter.chooseSupportTarget(), &first);
    // Both calls fall in the same frame, so the second one shows that a change of hit points
    // counts at once: 10 beats the tied 50s.
    supporter.hitPoint(10);
    EXPECT_EQ(supporter.chooseSupportTarget(), &supporter);
}

TEST_F(MinorEnemyTest, TheBossRagesAtAFifthOfItsHitPointsAndItsFireballsCircleIt) {
    auto& boss = enemy<minicade::main::Boss0>("boss");
    GameObject& a = engine.createObject("fireball a");
    GameObject& b = engine.createObject("fireball b");
    boss.fireballs = {a, b};
    boss.transform().position({1, 2, 0});
    engine.step();
    engine.step();
    // The time is read after the steps, so it is the time the fireballs were last placed at. They
    // circle (1, 2) at radius 0.25, the second with the opposite speed.
    float t = static_cast<float>(engine.time().time());
    EXPECT_NEAR(a.transform().position().x, 1 - std::cos(t * 2.5f) * 0.25f, 1e-4);
    EXPECT_NEAR(b.transform().position().y, 2 + std::sin(t * -2.5f) * 0.25f, 1e-4);

    // With a maximum of 100 the limit is 20 and belongs to the rage: 21 stays calm, 20 sets it
    // off.
    boss.hitPoint(21);
    engine.step();
    EXPECT_FALSE(boss.raging());
    EXPECT_FLOAT_EQ(boss.fireballSpeed[0], 2.5f);
    boss.hitPoint(20);
    engine.step();
    EXPECT_TRUE(boss.raging());
    EXPECT_FLOAT_EQ(boss.fireballSpeed[0], 4);
    EXPECT_FLOAT_EQ(boss.fireballSpeed[1], -4);
    EXPECT_FLOAT_EQ(boss._speedMultiple, 1);
    boss.hitPoint(100);
    engine.step();
    EXPECT_FLOAT_EQ(boss.fireballSpeed[0], 4);  // the rage stays
}

TEST_F(MinorEnemyTest, HitPointRatiosAreFractionsAndAZeroMaximumGivesZero) {
    auto& boss = enemy<minicade::main::Boss0>("boss", 3);
    engine.step();
    // 1 of 3 would come out as 0 in whole-number division.
    boss.hitPoint(1);
    EXPECT_FLOAT_EQ(minicade::main::hitPointRatio(boss), 1.f / 3);
    boss._maxHitPoint = 0;
    EXPECT_EQ(minicade::main::hitPointRatio(boss), 0.f);
}

TEST_F(MinorEnemyTest, TheMimicGrantsItsExperienceOnceShowsItAndIsNoKill) {
    auto& mimic = enemy<minicade::main::Enemy_Chest>("mimic", 5);
    mimic.xpValue = 3;
    mimic.gameObject().addComponent<LootContainer>().dropCoinProbability = 0;
    // A `Ref` turns empty once its object is destroyed, so it can be tested after the step, when
    // `mimic` itself must no longer be used.
    Ref<GameObject> object = mimic.gameObject();
    engine.runFor(0.5);  // past the immunity that follows the start
    game->progress().experience = 0;
    int kills = game->killCount();
    int deaths = 0;
    mimic.died.addListener([&] { ++deaths; });
    Damag hit;
    hit.damageAmount = 10;
    mimic.ReceiveDamage(hit);
    // Without a guard against dying twice, this second hit would give 6 experience, two deaths and
    // two gems.
    mimic.ReceiveDamage(hit);  // the object is still there until the end of the frame
    engine.step();
    EXPECT_FALSE(object);
    EXPECT_EQ(game->progress().experience, 3);
    EXPECT_EQ(game->killCount(), kills);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(engine.findObjectsOfType<ExpItem>().size(), 1u);
    auto shown = shownTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+3 xp"), shown.end());
}

}  // namespace

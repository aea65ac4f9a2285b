// Supporters of one crowd share their per-frame choice: what each of them sees must stay what a
// scan of its own would see, also after another supporter's heal in the same frame.
#include <gtest/gtest.h>

#include <set>

#include "tests/ui/HudArenaFixture.h"
#include "enemies/SupporterEnemy.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace minicade;
using minicade::main::Enemy;
using minicade::main::SupporterEnemy;

namespace {

struct SharedSupportChoiceTest : testsupport::HudArenaFixture {
    void SetUp() override {
        buildArena({50, 50, 0});
        engine.runFrames(2);
    }
    template <class T = Enemy>
    T& enemy(const char* name) {
        auto& e = engine.createObject(name).addComponent<T>();
        e._maxHitPoint = 100;
        e.enableHpRegen = false;
        return e;
    }
};

TEST_F(SharedSupportChoiceTest, ASecondSupporterInTheSameFrameSeesTheFirstOnesHeal) {
    auto& low = enemy("low");
    auto& next = enemy("next");
    auto& a = enemy<SupporterEnemy>("a");
    auto& b = enemy<SupporterEnemy>("b");
    engine.step();
    low.hitPoint(10);
    next.hitPoint(12);
    a.lastSupportTime = b.lastSupportTime = -10;  // both heal after the next frame
    engine.step();
    EXPECT_EQ(low.hitPoint(), 15);
    EXPECT_EQ(next.hitPoint(), 17);
    std::set<Enemy*> targets{a.supportTarget.get(), b.supportTarget.get()};
    EXPECT_EQ(targets, (std::set<Enemy*>{&low, &next}));
}

TEST_F(SharedSupportChoiceTest, EveryFrameEverySupporterChoosesAfreshAndLogsWhatItSaw) {
    auto& low = enemy("low");
    auto& other = enemy("other");
    auto& a = enemy<SupporterEnemy>("a");
    auto& b = enemy<SupporterEnemy>("b");
    engine.step();
    low.hitPoint(20);
    other.hitPoint(40);
    {
        LogCapture log;
        engine.step();
        EXPECT_EQ(log.count("supporter sees 4 enemies"), 2);
    }
    EXPECT_EQ(a.supportTarget.get(), &low);

    other.hitPoint(5);  // hurt between frames
    engine.step();
    EXPECT_EQ(a.supportTarget.get(), &other);
    EXPECT_EQ(b.supportTarget.get(), &other);

    other.gameObject().setActive(false);
    {
        LogCapture log;
        engine.step();
        EXPECT_EQ(log.count("supporter sees 3 enemies"), 2);
    }
    EXPECT_EQ(a.supportTarget.get(), &low);
    EXPECT_EQ(a.playTransform.object.get(), &low.gameObject());

    low.isAlive = false;  // dying: only the supporters themselves are left, the first on the tie
    engine.step();
    EXPECT_EQ(b.supportTarget.get(), &a);
}

}  // namespace

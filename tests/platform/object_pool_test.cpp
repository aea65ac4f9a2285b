/*
 * Checks that a pool hands released objects out again before it builds new ones. take() activates
 * an instance at the given place, and release() switches it off and keeps it. The created and
 * available counts show whether an object was reused or built.
 */
#include <gtest/gtest.h>

#include "platform/ObjectPool.h"

using namespace minicade;

namespace {

struct Bullet : Component {
    int activations = 0;
    void onActivate() override { ++activations; }
};

struct PoolTest : ::testing::Test {
    // Must stay declared before the pool, whose initializer uses it: members are constructed in
    // this order and destroyed in reverse.
    Engine engine;
    ObjectPool pool{engine, Template{"bullet", [](GameObject& o) { o.addComponent<Bullet>(); }}};
};

TEST_F(PoolTest, ReleasedInstancesAreReusedAtTheirNewPlace) {
    GameObject& a = pool.take({1, 2, 0});
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_TRUE(pool.release(a));
    EXPECT_FALSE(a.activeInHierarchy());
    GameObject& b = pool.take({5, 6, 0}, 90);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.transform().position(), (Vec3{5, 6, 0}));
    // One activation for each take(): the reused object keeps its component and its count.
    EXPECT_EQ(b.component<Bullet>()->activations, 2);
    EXPECT_EQ(pool.created(), 1u);
}

TEST_F(PoolTest, SecondReleaseIsIgnoredAndDestroyedEntriesSkipped) {
    GameObject& a = pool.take({});
    GameObject& b = pool.take({});
    pool.release(a);
    pool.release(a);
    EXPECT_EQ(pool.available(), 1u);
    pool.release(b);
    engine.destroy(b);
    engine.step();
    EXPECT_EQ(pool.available(), 1u);
    EXPECT_EQ(&pool.take({}), &a);
    GameObject& fresh = pool.take({});
    // a and b were the first two; with b destroyed and a taken, a third must be built.
    EXPECT_EQ(pool.created(), 3u);
    EXPECT_TRUE(fresh.activeInHierarchy());
}

TEST_F(PoolTest, ForeignObjectsAreRefusedAndPrewarmBuildsInactive) {
    ObjectPool other{engine, Template{"other", nullptr}};
    GameObject& mine = pool.take({});
    EXPECT_FALSE(other.release(mine));
    EXPECT_FALSE(pool.release(engine.createObject("stranger")));
    other.prewarm(3);
    EXPECT_EQ(other.available(), 3u);
    EXPECT_EQ(engine.find("other"), nullptr);  // inactive instances are not found
}

}  // namespace

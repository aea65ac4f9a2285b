// A pooled projectile forgets its targets at every flight; the records of the next flight must
// start fresh even though they reuse the storage of the forgotten ones.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Colliderable.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider.h"

using namespace minicade;

namespace {

// Lets every target through, so the number and order of names in `acted` depend only on the limits
// and records kept by Colliderable.
struct Flight : Colliderable {
    std::vector<std::string> acted;
    bool canDamage(Collider&) override { return true; }
    void damage(Collider& coll) override { acted.push_back(coll.gameObject().name()); }
    using Colliderable::reset;
};

TEST(PooledContacts, ANewFlightCountsEveryTargetFromZero) {
    Engine engine;
    auto box = [&](const char* name) -> Collider& {
        return engine.createObject(name).addComponent<BoxCollider>(Vec2{1, 1});
    };
    Collider& a = box("a");
    Collider& b = box("b");
    Collider& c = box("c");
    auto& f = engine.createObject("flight").addComponent<Flight>();
    f.enableCollisionChecking = false;
    // With a limit of two, the first flight's hits a, a, a, b act as a, a, b: the third hit on "a"
    // is dropped.
    f.maxCollideTimes = 2;
    // The hits of a flight come from direct calls with no engine step between them, so an interval
    // above zero could hold back repeats that belong to the count.
    f.minCollideInterval = 0;
    engine.step();

    struct Case {
        const char* what;
        bool fullReset;  // reset() forgets the times too, resetCollideTimes() only the counts
        std::vector<Collider*> hits;
        std::vector<std::string> acted;
    };
    // The rows run in order on one Flight. The second meets its targets in another order than the
    // first, so a count left in a reused record would drop a hit or land under the wrong name.
    const std::vector<Case> flights = {
        {"first flight", true, {&a, &a, &a, &b}, {"a", "a", "b"}},
        {"counts forgotten", false, {&c, &b, &a, &c, &c}, {"c", "b", "a", "c"}},
        {"all forgotten", true, {&b, &b, &b}, {"b", "b"}},
    };
    for (const Case& flight : flights) {
        if (flight.fullReset) f.reset();
        else f.resetCollideTimes();
        f.acted.clear();
        for (Collider* hit : flight.hits) f.OnCollide(*hit);
        EXPECT_EQ(f.acted, flight.acted) << flight.what;
        std::map<std::string, int> counted;
        for (auto& [id, times] : f.collideTimes) counted[id == a.instanceId() ? "a" : id == b.instanceId() ? "b" : "c"] = times;
        std::map<std::string, int> expected;
        for (auto& name : flight.acted) ++expected[name];
        EXPECT_EQ(counted, expected) << flight.what;
        // Times outlive a reset of the counts: a and b remain from the first flight and c joins
        // them, making three. After a full reset only the flight's own targets are there, two and
        // then one.
        EXPECT_EQ(f.collideLastTime.size(), flight.fullReset ? expected.size() : 3u) << flight.what;
    }
}

}  // namespace

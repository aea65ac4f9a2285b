// The engine's invariants: in builds with asserts (debug, sanitizers) a broken one aborts with
// its reason; without them (NDEBUG) the check is not even evaluated.
#include <gtest/gtest.h>

#include "platform/Assert.h"
#include "platform/NodeAllocator.h"
#include "platform/StableStore.h"

using namespace minicade;

namespace {

#ifndef NDEBUG

TEST(EngineAsserts, ABrokenInvariantAbortsWithItsReason) {
    EXPECT_DEATH(MINICADE_ASSERT(1 + 1 == 3, "sums hold"), "engine invariant broken: sums hold \\(1 \\+ 1 == 3\\)");
}

// A node of a size of its own, so that its free list is this test's alone.
struct Record {
    char bytes[200];
};

TEST(EngineAsserts, MisusedPoolsAbort) {
    NodeAllocator<Record> nodes;
    Record* r = nodes.allocate(1);
    nodes.deallocate(r, 1);
    EXPECT_DEATH(nodes.deallocate(r, 1), "a node goes back once");

    StableStore<int, 4> store;
    store.emplace_back() = 7;
    EXPECT_EQ(store[0], 7);
    EXPECT_DEATH(store[1], "a store is read within its size");
}

#else

TEST(EngineAsserts, WithoutAssertsTheConditionIsNotEvaluated) {
    int evaluated = 0;
    MINICADE_ASSERT(++evaluated == 1, "never looked at");
    EXPECT_EQ(evaluated, 0);
}

#endif

}  // namespace

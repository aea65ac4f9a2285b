// Hit records' nodes are recycled: a node given back is the next one handed out, maps that share
// the free list keep their own contents, and arrays (buckets) never enter it.
#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/NodeAllocator.h"

using namespace minicade;

namespace {

using Records = std::unordered_map<int, int, std::hash<int>, std::equal_to<int>, NodeAllocator<std::pair<const int, int>>>;

TEST(NodeAllocator, AGivenBackNodeIsTheNextOneTaken) {
    NodeAllocator<std::pair<const int, double>> nodes;
    auto* a = nodes.allocate(1);
    auto* b = nodes.allocate(1);
    EXPECT_NE(a, b);
    nodes.deallocate(a, 1);
    EXPECT_EQ(nodes.allocate(1), a);
    // An array is the heap's: it does not come out of the free list.
    auto* array = nodes.allocate(3);
    EXPECT_NE(array, b);
    nodes.deallocate(array, 3);
    nodes.deallocate(a, 1);
    nodes.deallocate(b, 1);
}

TEST(NodeAllocator, MapsSharingTheNodesKeepTheirOwnRecords) {
    Records first, second;
    for (int round = 0; round < 50; ++round) {
        for (int id = 0; id < 300; ++id) {
            first[id] = id + round;
            second[id] = -id - round;
        }
        for (int id = 0; id < 300; id += 2) first.erase(id);
        ASSERT_EQ(first.size(), 150u);
        for (const auto& [id, value] : first) ASSERT_EQ(value, id + round);
        for (const auto& [id, value] : second) ASSERT_EQ(value, -id - round);
        first.clear();
        if (round % 3 == 0) second.clear();
    }
}

}  // namespace

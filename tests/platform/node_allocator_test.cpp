// Hit records' nodes are recycled: a node given back is the next one handed out, maps that share
// the free list keep their own contents, and arrays (buckets) are recycled by size apart from the
// nodes, up to a largest size past which they are the heap's. Arrays are cut from slabs many at a
// time; each is whole and apart from the others, and given back they are the ones taken next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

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
    // An array does not come out of the nodes' free list.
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

TEST(NodeAllocator, ArraysGoBackToTheListOfTheirSize) {
    NodeAllocator<void*> buckets;
    struct Case {
        size_t given, taken;
        bool same;  // whether the array given back is the one taken
    };
    // 8-byte slots: 5 and 7 share the 64-byte blocks, 11 takes a 128-byte one, and 4096 slots
    // (32 KiB) are past the largest kept size.
    const Case cases[] = {{5, 5, true}, {5, 7, true}, {5, 11, false}, {11, 5, false}, {11, 16, true}};
    for (const Case& c : cases) {
        void** given = buckets.allocate(c.given);
        for (size_t i = 0; i < c.given; ++i) given[i] = given;  // the whole block is usable
        buckets.deallocate(given, c.given);
        void** taken = buckets.allocate(c.taken);
        EXPECT_EQ(taken == given, c.same) << c.given << " then " << c.taken;
        buckets.deallocate(taken, c.taken);
    }
    void** large = buckets.allocate(4096);
    large[4095] = large;
    buckets.deallocate(large, 4096);
}

TEST(NodeAllocator, AMapGrownAndSwappedForAFreshOneLendsItsBuckets) {
    Records grown;
    for (int id = 0; id < 40; ++id) grown[id] = id;
    const size_t buckets = grown.bucket_count();
    {
        Records fresh;
        grown.swap(fresh);  // `fresh` now holds the records and goes away with them
    }
    Records next;
    for (int id = 0; id < 40; ++id) next[id] = -id;
    EXPECT_EQ(next.bucket_count(), buckets);
    for (int id = 0; id < 40; ++id) ASSERT_EQ(next.at(id), -id);
}

TEST(NodeAllocator, ArraysCutFromSlabsAreApartAndComeBackForTheNextArrays) {
    NodeAllocator<std::uint64_t> arrays;
    // Small, mid and the largest kept size (8-byte slots: 64 bytes, 1 KiB, 16 KiB); enough arrays
    // at once for several slabs of each.
    for (size_t slots : {size_t{8}, size_t{128}, size_t{2048}}) {
        const int cls = detail::ArrayFreeLists::classOf(slots * sizeof(std::uint64_t));
        const size_t firstSlab = detail::ArrayFreeLists::instance().nextSlabBlocks(cls);
        EXPECT_GE(firstSlab, 1u);
        const size_t count = 3 * firstSlab + 5;
        std::vector<std::uint64_t*> taken;
        for (size_t i = 0; i < count; ++i) {
            std::uint64_t* a = arrays.allocate(slots);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u) << slots;
            std::fill(a, a + slots, static_cast<std::uint64_t>(i));
            taken.push_back(a);
        }
        // Slabs grow: a size that needed several holds more in its next one, up to the bound.
        const size_t bound = detail::ArrayFreeLists::kMaxSlabBytes / detail::ArrayFreeLists::blockBytes(cls);
        const size_t next = detail::ArrayFreeLists::instance().nextSlabBlocks(cls);
        if (firstSlab < bound) {
            EXPECT_GT(next, firstSlab) << slots;
        }
        EXPECT_LE(next, bound) << slots;
        // No array wrote over another: each still holds its own number in every slot.
        for (size_t i = 0; i < count; ++i)
            ASSERT_TRUE(std::all_of(taken[i], taken[i] + slots, [i](std::uint64_t v) { return v == i; })) << slots;
        for (std::uint64_t* a : taken) arrays.deallocate(a, slots);
        // The same count taken again is the same arrays: nothing new is made while they last.
        std::vector<std::uint64_t*> again;
        for (size_t i = 0; i < count; ++i) again.push_back(arrays.allocate(slots));
        std::vector<std::uint64_t*> before = taken;
        std::sort(before.begin(), before.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, before) << slots;
        for (std::uint64_t* a : again) arrays.deallocate(a, slots);
    }
}

}  // namespace

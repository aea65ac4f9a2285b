// The flat table of trigger pairs against a standard map, through random adds and removes that
// make long probe runs, wrap around the table's end and grow it.
#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "platform/Random.h"
#include "platform/physics/PairTable.h"

using namespace minicade;

TEST(PairTable, AgreesWithAStandardMapThroughRandomAddsAndRemoves) {
    // Live entries held near each bound: just under a table's growth point (long runs that wrap
    // around its end), and through several growths.
    for (int live : {5, 31, 60, 3000}) {
        PairTable<int> table;
        std::map<uint64_t, int> model;
        Random random(static_cast<uint64_t>(live));
        for (int step = 0; step < 40000; ++step) {
            bool removing = static_cast<int>(model.size()) >= live || random.range(0, 4) == 0;
            if (removing && !model.empty() && random.range(0, 8) != 0) {
                auto it = std::next(model.begin(), random.range(0, static_cast<int>(model.size())));
                uint64_t key = it->first;
                model.erase(it);
                ASSERT_TRUE(table.remove(key)) << live;
            } else {
                uint64_t key = (random.next() & 0xffffffff00000000ull) | 7u;
                if (removing) {
                    EXPECT_EQ(table.remove(key), model.erase(key) == 1) << live;  // mostly absent keys
                } else {
                    int& kept = table.add(key, step);
                    EXPECT_EQ(kept, model.emplace(key, step).first->second) << live;
                }
            }
            ASSERT_EQ(table.size(), model.size());
        }
        for (const auto& [key, value] : model) {
            const int* found = table.find(key);
            ASSERT_NE(found, nullptr) << live;
            EXPECT_EQ(*found, value);
        }
        size_t visited = 0;
        table.forEach([&](uint64_t key, int value) {
            ++visited;
            EXPECT_EQ(model.at(key), value);
        });
        EXPECT_EQ(visited, model.size());
    }
}

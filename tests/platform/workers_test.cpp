// The worker threads: every job of a round is done once, by a thread numbered in range, and
// rounds follow each other without waiting on a helper that woke too late.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/Workers.h"

using namespace minicade;

TEST(Workers, EveryJobOfEveryRoundIsDoneOnceByAThreadInRange) {
    for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        Workers workers(threads);
        EXPECT_EQ(workers.threads(), threads);
        // Many short rounds, so that helpers often wake after a round has closed.
        for (int round = 0; round < 2000; ++round) {
            const int count = round % 7;  // 0 and 1 included
            std::vector<std::atomic<int>> done(static_cast<size_t>(count));
            std::atomic<bool> badThread{false};
            workers.run(count, [&](int thread, int index) {
                if (thread < 0 || thread >= threads) badThread = true;
                // Uneven jobs: some take a while.
                std::atomic<int> spin{0};
                while (spin.fetch_add(1, std::memory_order_relaxed) < (index % 3) * 200) {
                }
                ++done[static_cast<size_t>(index)];
            });
            ASSERT_FALSE(badThread);
            for (int i = 0; i < count; ++i) ASSERT_EQ(done[static_cast<size_t>(i)].load(), 1) << "round " << round;
        }
    }
}

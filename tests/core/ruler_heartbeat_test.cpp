// The ruler's heartbeat schedule, kept by the arena manager: the reports go out after thirty and
// ninety seconds, then every two minutes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/core/ArenaFixture.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace minicade;

namespace {

struct RulerHeartbeat : testsupport::ArenaFixture {
    void SetUp() override { buildArena(); }
};

TEST_F(RulerHeartbeat, HeartbeatsAfterThirtyAndNinetySecondsThenEveryTwoMinutes) {
    game->networkingEnabled = true;
    game->heartbeat().heartbeatIntervals = {30, 60, 120};
    GameManager::instance = game;
    LogCapture log;
    engine.step();
    std::vector<int> sentAt;
    int seen = 0;
    for (int s = 1; s <= 335; ++s) {
        engine.runFor(1);
        int now = log.count("call api /heartbeat");
        if (now > seen) sentAt.push_back(s);
        seen = now;
    }
    ASSERT_EQ(sentAt.size(), 4u);
    EXPECT_NEAR(sentAt[0], 30, 1);
    EXPECT_NEAR(sentAt[1], 90, 1);
    EXPECT_NEAR(sentAt[2], 210, 1);
    EXPECT_NEAR(sentAt[3], 330, 1);
}

}  // namespace

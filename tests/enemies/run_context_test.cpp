#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/RunContext.h"
#include "enemies/CollectableKinds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "tests/core/ArenaFixture.h"

namespace minicade {
namespace {

struct RunContextTest : testsupport::ArenaFixture {
    void SetUp() override { buildArena(); }
};

// A component reaches the run of its own engine only, and no run once its manager is gone: a coin
// collected in another engine that plays no arena credits nobody.
TEST_F(RunContextTest, AComponentReachesOnlyTheRunOfItsOwnEngine) {
    engine.step();
    Engine other;
    auto& stray = other.createObject("Coin").addComponent<Coin>();
    stray.amount = 3;
    LogCapture log;
    stray.use();
    EXPECT_EQ(game->pesos(), 0);
    EXPECT_TRUE(log.contains("coin collected with no arena run to receive it"));

    auto& coin = engine.createObject("Coin").addComponent<Coin>();
    coin.amount = 3;
    coin.use();
    EXPECT_EQ(game->pesos(), 3);

    engine.destroy(game->gameObject());
    engine.step();
    EXPECT_EQ(RunContext::gameOf(engine), nullptr);
    EXPECT_EQ(RunContext::playerOf(engine), nullptr);
}

}  // namespace
}  // namespace minicade

/*
 * Turns level plans into scene objects: each plan becomes a root object holding a wave and a
 * level, with one child per spawn point. A single LevelManager then receives the levels in plan
 * order with their durations. The result holds plain pointers to components on engine objects, in
 * that same order.
 */
#include "content/tap/TapLevels.h"

#include <string>

#include "content/tap/TapEnemies.h"
#include "enemies/DifficultyLevel.h"
#include "enemies/EnemySpawn.h"
#include "enemies/EnemyWave.h"
#include "enemies/LevelManager.h"
#include "platform/Engine.h"

namespace minicade::content {

namespace {

// The tap scene's camera shows y from -6 to 5, so kTop lies 0.8 units above the view and kBottom 1
// unit below it. kLeft and kRight sit at the hero's own height.
constexpr Vec2 kLeft{-10.5f, -0.75f}, kRight{10.5f, -0.75f}, kTop{0, 5.8f}, kBottom{0, -7},
    kTopLeft{-8.5f, 5.5f}, kTopRight{8.5f, 5.5f}, kBottomLeft{-8.5f, -6.8f}, kBottomRight{8.5f, -6.8f};

DifficultyLevel& buildLevel(Engine& engine, size_t index, const TapLevelPlan& plan) {
    GameObject& root = engine.createObject("DifficultyLevel" + std::to_string(index + 1));
    auto& wave = root.addComponent<EnemyWave>();
    for (size_t i = 0; i < plan.spawns.size(); ++i) {
        GameObject& point = engine.createObject("EnemySpawn" + std::to_string(i + 1), &root);
        point.transform().position({plan.spawns[i].x, plan.spawns[i].y, 0});
        point.addComponent<EnemySpawn>().enemy = tapWalker(plan.kinds);
    }
    auto& level = root.addComponent<DifficultyLevel>();
    level.enemyWaves.emplace_back(wave);
    level.timeBetweenWaves = plan.timeBetweenWaves;
    return level;
}

}  // namespace

const std::vector<TapLevelPlan>& tapLevelPlans() {
    static const std::vector<TapLevelPlan> plans = {
        {25, 3.0f, {0}, {kLeft, kRight}},
        {30, 3.0f, {0, 1}, {kLeft, kRight, kTop}},
        {35, 3.0f, {0, 1, 2}, {kLeft, kRight, kTop, kBottom}},
        {40, 3.0f, {0, 1, 2}, {kLeft, kRight, kTop, kBottom, kTopLeft, kTopRight}},
        {60, 2.5f, {0, 1, 2, 2}, {kLeft, kRight, kTop, kBottom, kTopLeft, kTopRight, kBottomLeft, kBottomRight}},
    };
    return plans;
}

TapLevels buildTapLevels(Engine& engine, const std::vector<TapLevelPlan>& plans) {
    TapLevels out;
    for (size_t i = 0; i < plans.size(); ++i) out.levels.push_back(&buildLevel(engine, i, plans[i]));
    auto& manager = engine.createObject("LevelManager").addComponent<LevelManager>();
    manager.initialTimeout = kTapFirstLevelDelay;
    // Level i was built from plan i, so each level meets its own duration; the first built-in one
    // gets 25 seconds.
    for (size_t i = 0; i < plans.size(); ++i) manager.difficulties.push_back({*out.levels[i], plans[i].duration});
    out.manager = &manager;
    return out;
}

}  // namespace minicade::content

/*
 * Each call to observe copies the state of the current frame into one record, and summaryLine
 * later turns that record into JSON without needing the engine. Most figures are simply
 * overwritten, while deaths, the enemy peak and the finish and boss flags build up over the
 * frames, so they depend on observe being called regularly. Once the manager is gone, observe
 * returns early and the last figures stay as they were. The error count is not written by observe;
 * errorsSinceStart supplies it separately.
 */
#include "content/bot/RunSummary.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Json.h"

namespace minicade::content {

// The logger's count is kept as a baseline: with 3 errors logged before and 5 now,
// errorsSinceStart gives 2.
RunObserver::RunObserver(uint64_t seed) : errorsAtStart_(Log::errorCount()) { figures_.seed = seed; }

int RunObserver::errorsSinceStart() const { return Log::errorCount() - errorsAtStart_; }

void RunObserver::observe(Engine& engine) {
    GameManager* game = RunContext::gameOf(engine);
    // Set before the early return, since runEnded needs to see the manager missing after it was
    // seen.
    present_ = game != nullptr;
    if (!game) return;
    seen_ = true;
    RunFigures& f = figures_;
    f.gameTime = engine.time().time();
    f.level = game->GetCurrentLevel();
    // The first observed level becomes the baseline: a run starting at level 4 records
    // firstLevelUp at 5, not at 4.
    if (!startLevel_) startLevel_ = f.level;
    if (f.level > *startLevel_ && !f.firstLevelUp) f.firstLevelUp = f.gameTime;
    f.kills = game->killCount();
    f.coins = game->pesos();
    f.revives = game->revives().currentReviveTimes;
    if (Player* player = game->player.get()) {
        // Only the change from alive to dead counts, so lying dead for many frames is one death,
        // and a revive arms the count again.
        if (wasAlive_ && !player->isAlive) ++f.deaths;
        wasAlive_ = player->isAlive;
        // Cleared on each frame because the loop below adds levels up; otherwise the sums would
        // grow with every call.
        f.skills.clear();
        for (const Skill& s : player->skills)
            if (!s.isTalent) f.skills[s.skillName] += s.skillLevel;
    }
    if (auto* spawner = main::EnemySpawner::Instance) {
        f.wavesDone = spawner->currentWaveIdx;
        watchEnemies(*spawner);
        f.levelFinished = f.levelFinished || spawner->levelFinishedCalled();
    }
    f.levelFinished = f.levelFinished || game->pausedBy(GameManager::PauseHold::LevelFinished);
}

void RunObserver::watchEnemies(const main::EnemySpawner& spawner) {
    int live = 0;
    for (const Ref<GameObject>& e : spawner.enemyInstances) {
        if (!e || !e->activeInHierarchy()) continue;
        auto* enemy = e->component<main::Enemy>();
        if (!enemy || !enemy->isAlive) continue;
        ++live;
        // Bosses are remembered only while alive and once each, so a later dead state must mean
        // one that was seen living.
        if (enemy->isBoss() && std::find(bosses_.begin(), bosses_.end(), enemy) == bosses_.end())
            bosses_.emplace_back(*enemy);
    }
    figures_.maxEnemies = std::max(figures_.maxEnemies, live);
    // A boss is not alive once it died, while it is dying and back in its pool.
    for (const Ref<main::Enemy>& boss : bosses_)
        if (boss && !boss->isAlive) figures_.bossKilled = true;
}

std::string summaryLine(const RunFigures& f) {
    ordered_json out;
    out["seed"] = f.seed;
    // To the millisecond: the frame clock's sums carry float noise in the last digits.
    out["gameTime"] = std::round(f.gameTime * 1000) / 1000;
    out["level"] = f.level;
    out["kills"] = f.kills;
    out["coins"] = f.coins;
    out["deaths"] = f.deaths;
    out["revives"] = f.revives;
    // Created even when no skill was learnt, so the key is present with an empty object.
    out["skills"] = ordered_json::object();
    for (const auto& [id, level] : f.skills) out["skills"][id] = level;
    out["wavesDone"] = f.wavesDone;
    out["levelFinished"] = f.levelFinished;
    out["bossKilled"] = f.bossKilled;
    out["maxEnemies"] = f.maxEnemies;
    out["firstLevelUp"] = f.firstLevelUp ? ordered_json(std::round(*f.firstLevelUp * 1000) / 1000) : ordered_json(nullptr);
    out["errors"] = f.errors;
    return dumpCompact(out);
}

}  // namespace minicade::content

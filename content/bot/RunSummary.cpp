#include "content/bot/RunSummary.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Json.h"

namespace minicade::content {

RunObserver::RunObserver(uint64_t seed) : errorsAtStart_(Log::errorCount()) { figures_.seed = seed; }

int RunObserver::errorsSinceStart() const { return Log::errorCount() - errorsAtStart_; }

void RunObserver::observe(Engine& engine) {
    GameManager* game = GameManager::instance;
    present_ = game != nullptr;
    if (!game) return;
    seen_ = true;
    RunFigures& f = figures_;
    f.gameTime = engine.time().time();
    f.level = game->GetCurrentLevel();
    f.kills = game->killCount();
    f.coins = game->pesos();
    f.revives = game->currentReviveTimes;
    if (Player* player = game->player.get()) {
        if (wasAlive_ && !player->isAlive) ++f.deaths;
        wasAlive_ = player->isAlive;
        f.skills.clear();
        for (const Skill& s : player->skills)
            if (!s.isTalent) f.skills[s.skillName] += s.skillLevel;
    }
    if (auto* spawner = main::EnemySpawner::Instance) {
        f.wavesDone = spawner->currentWaveIdx;
        f.levelFinished = f.levelFinished || spawner->levelFinishedCalled();
    }
    f.levelFinished = f.levelFinished || game->pausedBy(GameManager::PauseHold::LevelFinished);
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
    out["skills"] = ordered_json::object();
    for (const auto& [id, level] : f.skills) out["skills"][id] = level;
    out["wavesDone"] = f.wavesDone;
    out["levelFinished"] = f.levelFinished;
    out["errors"] = f.errors;
    return dumpCompact(out);
}

}  // namespace minicade::content

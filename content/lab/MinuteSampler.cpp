/*
 * Follows a running game and condenses it into one sample per minute. Each call to observe updates
 * the summary figures, the crowd and the player's state before it checks whether a minute is full,
 * so takeSample copies values that are already up to date. It has to be called on each frame,
 * since the crowd's peak and the boss's times are found only by looking.
 */
#include "content/lab/MinuteSampler.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/Engine.h"

namespace minicade::content {

MinuteSampler::MinuteSampler(uint64_t seed, double seconds) : figures_(seed), seconds_(seconds) { run_.seed = seed; }

void MinuteSampler::observe(Engine& engine) {
    figures_.observe(engine);
    GameManager* game = RunContext::gameOf(engine);
    if (!game) return;
    watchCrowd(engine);
    // Without a player the last known hit points and weapons stay, and go into the next sample.
    if (Player* player = game->player.get()) {
        hitPoints_ = player->hitPoint();
        maxHitPoints_ = player->maxHitPoint();
        weapons_.clear();
        for (const Weapon* weapon : player->gameObject().componentsInChildren<Weapon>())
            if (std::find(weapons_.begin(), weapons_.end(), weapon->name) == weapons_.end()) weapons_.push_back(weapon->name);
    }
    const double time = engine.time().time();
    // The samples kept so far give the next minute: after 2, minute 3 falls due at 180 s. With a
    // length of 150 s it never does, so a part minute gets no sample.
    const int next = static_cast<int>(run_.minutes.size()) + 1;
    if (time >= next * 60.0 && next * 60.0 <= seconds_) takeSample();
}

void MinuteSampler::watchCrowd(Engine& engine) {
    auto* spawner = main::EnemySpawner::Instance;
    // Without a spawner the crowd figures keep their last values.
    if (!spawner) return;
    int live = 0;
    bool bossAlive = false;
    for (const Ref<GameObject>& e : spawner->enemyInstances) {
        if (!e || !e->activeInHierarchy()) continue;
        auto* enemy = e->component<main::Enemy>();
        if (!enemy || !enemy->isAlive) continue;
        ++live;
        bossAlive = bossAlive || enemy->isBoss();
    }
    crowd_ = live;
    crowdPeak_ = std::max(crowdPeak_, live);
    const double time = engine.time().time();
    if (bossAlive && !run_.bossSeen) run_.bossSeen = time;
    // Both times are set once, and a kill is timed only after a boss was seen alive here.
    if (run_.bossSeen && !run_.bossDown && figures_.figures().bossKilled) run_.bossDown = time;
}

void MinuteSampler::takeSample() {
    const RunFigures& f = figures_.figures();
    MinuteSample s;
    s.minute = static_cast<int>(run_.minutes.size()) + 1;
    s.crowd = crowd_;
    s.crowdPeak = crowdPeak_;
    s.hitPoints = hitPoints_;
    s.maxHitPoints = maxHitPoints_;
    s.level = f.level;
    s.kills = f.kills;
    s.coins = f.coins;
    s.deaths = f.deaths;
    s.revives = f.revives;
    s.weapons = weapons_;
    s.skills = f.skills;
    run_.minutes.push_back(std::move(s));
    // The next minute's peak starts from the enemies still alive, not from 0, since they are in it
    // from its beginning.
    crowdPeak_ = crowd_;
}

}  // namespace minicade::content

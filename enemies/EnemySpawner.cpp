#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "core/Colliderable.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/Util.h"
#include "enemies/Enemy.h"
#include "enemies/LootContainer.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "ui/UIManager.h"

namespace minicade::main {

EnemySpawner* EnemySpawner::Instance = nullptr;

namespace {

Enemy* enemyOf(GameObject* o) { return o ? o->component<Enemy>() : nullptr; }

bool inPlay(const Ref<GameObject>& e) {
    if (!e || e->destroyPending() || !e->activeInHierarchy()) return false;
    Enemy* enemy = e->component<Enemy>();
    return enemy && enemy->isAlive;
}

}  // namespace

void EnemySpawner::onCreate() {
    if (!Instance) Instance = this;
    if (!EnemySpawnerView::instance) EnemySpawnerView::instance = this;
}

void EnemySpawner::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (EnemySpawnerView::instance == this) EnemySpawnerView::instance = nullptr;
}

void EnemySpawner::onStart() {
    if (!trim(wavesText).empty()) waves = Util::parseStringList(wavesText);
    if (usePool) {
        pools_ = std::make_unique<EnemyPools>(engine(), enemies);
        startRoutine(precreateEnemiesForPool());
    }
    if (spawnAreaType == SpawnAreaType::Fixed && borderTopLeftPoint && borderBottomRightPoint) {
        Vec3 tl = borderTopLeftPoint->transform().position(), br = borderBottomRightPoint->transform().position();
        horizontalBoundary = {tl.x, br.x};
        verticalBoundary = {br.y, tl.y};
        enemiesCount.assign(enemies.size(), 0);
    }
    if (spawnType == SpawnType::Wave) {
        startRoutine(waves.empty() ? fixedGenerateEnemy() : generateEnemy());
        startRoutine(checkAllEnemiesCleared());
    } else {
        prepareFixedPositionTiles();
        startRoutine(generateEnemyAtFixedPosition());
    }
}

// ---- the wave script ----

Vec3 EnemySpawner::playerPosition() const {
    GameManager* game = GameManager::instance;
    if (game && game->player) return game->player->transform().position();
    return {};
}

Vec3 EnemySpawner::mapCentre() const {
    GameManager* game = GameManager::instance;
    if (!game || !game->mapBorderTopLeftPoint || !game->mapBorderBottomRightPoint) return {};
    return (game->mapBorderTopLeftPoint->transform().position() + game->mapBorderBottomRightPoint->transform().position()) *
           0.5f;
}

WavePlace EnemySpawner::currentPlace() const {
    WavePlace place;
    if (Camera* camera = Camera::main(engine())) {
        Camera::Corners corners = camera->screenCornersWorld();
        place.screenLowerLeft = corners.lowerLeft;
        place.screenUpperRight = corners.upperRight;
    }
    place.player = playerPosition();
    place.cachePlayerX = cachePlayerX;
    place.cachePlayerY = cachePlayerY;
    return place;
}

WaveParse EnemySpawner::parseWave(const std::string& line) {
    WavePlace place = currentPlace();
    WaveParse parsed = parseWaveLine(line, place);
    cachePlayerX = place.cachePlayerX;
    cachePlayerY = place.cachePlayerY;
    if (parsed && parsed.wave->hasPos) Log::debug("wave position: {0}, {1}", parsed.wave->pos.x, parsed.wave->pos.y);
    return parsed;
}

int EnemySpawner::getTotalExpUntilWave(int idx) {
    std::vector<float> exp = templateExpAmounts();
    double total = 0;
    int lines = std::min(idx, static_cast<int>(waves.size()));
    for (int i = 0; i < lines; ++i) {
        WaveParse parsed = parseWave(waves[static_cast<size_t>(i)]);
        if (!parsed) {
            Log::warning("wave line {0} does not parse ({1}); it yields no experience", i, parsed.error);
            continue;
        }
        double s = 0, w = 0;
        for (size_t k = 0; k < parsed.wave->enemyWeights.size() && k < exp.size(); ++k) {
            s += parsed.wave->enemyWeights[k] * exp[k];
            w += parsed.wave->enemyWeights[k];
        }
        if (w > 0) total += s / w * parsed.wave->count;  // a line weighing nothing yields nothing
    }
    if (!std::isfinite(total) || std::abs(total) > 2e9) return 0;
    return static_cast<int>(std::nearbyint(total));  // the default rounding: halves to even
}

std::vector<float> EnemySpawner::templateExpAmounts() {
    std::vector<float> exp(enemies.size(), 0.f);
    if (templateExp) {
        for (size_t k = 0; k < exp.size(); ++k) exp[k] = templateExp(static_cast<int>(k));
        return exp;
    }
    if (lootExp_.size() != enemies.size()) {
        lootExp_.assign(enemies.size(), 0.f);
        GameObject& holder = engine().createObject("loot probe");
        holder.setActive(false);
        for (size_t k = 0; k < enemies.size(); ++k) {
            GameObject& copy = engine().instantiate(enemies[k], holder);
            if (auto* loot = copy.component<LootContainer>()) lootExp_[k] = static_cast<float>(loot->dropExpAmount);
        }
        engine().destroy(holder);
    }
    return lootExp_;
}

Routine EnemySpawner::generateEnemy() {
    Vec3 centre = mapCentre();
    Vec3 bossAnchor = playerPosition();
    int total = getTotalExpUntilWave(skipCount);
    Log::info("total exp until wave {0}: {1}", skipCount, total);
    if (GameManager::instance) GameManager::instance->GrantXP(total);
    co_await wait(startDelay);
    const int lines = static_cast<int>(waves.size());
    // Skipping past the end still counts as having reached the last line, so the level can end.
    if (skipCount >= lines) currentWaveIdx = std::max(currentWaveIdx, lines - 1);
    for (int i = std::max(skipCount, 0); i < lines; ++i) {
        currentWaveIdx = i;
        if (skipCount > 0) Log::info("current wave {0}, idx: {1}", i - skipCount, i);
        WaveParse parsed = parseWave(waves[static_cast<size_t>(i)]);
        if (!parsed) {
            scriptErrorLine_ = i;
            Log::error("wave script line {0} '{1}': {2}; no further waves", i, waves[static_cast<size_t>(i)], parsed.error);
            if (onScriptError) onScriptError(i, parsed.error);
            scriptEnded_ = true;  // the waves that will ever come have come: the level may end
            co_return;
        }
        spawnWave(*parsed.wave, bossAnchor, centre);
        co_await wait(parsed.wave->interval);
    }
}

void EnemySpawner::spawnWave(const WaveLine& wave, Vec3 bossAnchor, Vec3 centre) {
    int room = kMaxLiveWaveEnemies - static_cast<int>(std::count_if(enemyInstances.begin(), enemyInstances.end(), inPlay));
    if (wave.count > room) {
        Log::warning("wave line {0}: {1} enemies are alive, at most {2} may be; {3} of its {4} not spawned",
                     currentWaveIdx, kMaxLiveWaveEnemies - room, kMaxLiveWaveEnemies, wave.count - std::max(room, 0),
                     wave.count);
    }
    for (int n = 0; n < std::min(wave.count, room); ++n) {
        GameObject* e = generateSingleEnemy(wave.enemyWeights);
        if (!e) continue;
        if (wave.hasPos) e->transform().position(wave.pos);
        Enemy* enemy = enemyOf(e);
        if (enemy && enemy->isBoss() && autoSetBossPos) {
            Vec3 shift{bossAnchor.x < centre.x ? 1.f : -1.f, bossAnchor.y < centre.y ? 1.f : -1.f, 0};
            e->transform().position(bossAnchor + shift);
        }
        enemyInstances.emplace_back(*e);
        announce(*e);
    }
}

void EnemySpawner::announce(GameObject& e) {
    if (onEnemySpawned) onEnemySpawned(lastTemplateIndex_, e);
}

Routine EnemySpawner::fixedGenerateEnemy() {
    co_await wait(startDelay);
    auto spawn = [this](int n, std::vector<float> weights) {
        for (int i = 0; i < n; ++i)
            if (GameObject* e = generateSingleEnemy(weights)) announce(*e);
    };
    spawn(2, {10, 1, 0});
    co_await wait(10);
    spawn(2, {10, 1, 0});
    co_await wait(30);
    spawn(4, {10, 2, 1});
}

// ---- making and placing enemies ----

GameObject* EnemySpawner::generateSingleEnemy(const std::vector<float>& weights) {
    if (enemies.empty()) return nullptr;
    int count = static_cast<int>(enemies.size());
    int index;
    if (weights.empty()) {
        index = engine().random().range(0, count);
    } else {
        std::vector<float> padded = weights;
        if (padded.size() < enemies.size()) padded.resize(enemies.size(), 0.f);
        index = Util::GetRandomWeightedIndex(padded);
    }
    if (index < 0 || index >= count) {
        Log::warning("the weights drew no template (index {0} of {1}); nothing spawned", index, count);
        return nullptr;
    }
    GameObject* e = makeEnemy(index);
    if (!e) return nullptr;
    place(*e);
    lastTemplateIndex_ = index;
    if (Enemy* enemy = enemyOf(e); enemy && enemy->isBoss()) startRoutine(bossIntroduction(Ref<GameObject>(*e)));
    return e;
}

GameObject* EnemySpawner::makeEnemy(int index) {
    if (usePool) return generateEnemy(index);
    GameObject& e = engine().instantiate(enemies[static_cast<size_t>(index)]);
    e.setActive(true);
    return &e;
}

void EnemySpawner::place(GameObject& e) {
    if (spawnAreaType == SpawnAreaType::CameraEdge) {
        Camera* camera = Camera::main(engine());
        if (camera) {
            Camera::Corners c = camera->screenCornersWorld();
            e.transform().position(generateSpawnPositionOnBoundary({c.lowerLeft.x - 0.2f, c.upperRight.x + 0.2f},
                                                                   {c.lowerLeft.y - 0.2f, c.upperRight.y + 0.2f}));
            return;
        }
        Log::warning("no main camera to place an enemy on the screen edge; using the spawn rectangle");
    }
    e.transform().position(generateSpawnPositionWithinBoundary(horizontalBoundary, verticalBoundary));
}

Vec3 EnemySpawner::generateSpawnPositionWithinBoundary(std::array<float, 2> h, std::array<float, 2> v) {
    Random& random = engine().random();
    float x = random.range(h[0], h[1]);
    float y = random.range(v[0], v[1]);
    return {x, y, 0};
}

Vec3 EnemySpawner::generateSpawnPositionOnBoundary(std::array<float, 2> h, std::array<float, 2> v) {
    Vec3 p = generateSpawnPositionWithinBoundary(h, v);
    Random& random = engine().random();
    bool a = random.value() < 0.5f, b = random.value() < 0.5f;
    if (a) p.y = b ? v[1] : v[0];
    else p.x = b ? h[1] : h[0];
    Log::debug("x_offset: {0}, y_offset: {1}", p.x, p.y);
    return p;
}

GameObject* EnemySpawner::generateEnemy(int enemy_idx) {
    if (enemy_idx < 0 || static_cast<size_t>(enemy_idx) >= enemies.size()) return nullptr;
    if (!pools_) pools_ = std::make_unique<EnemyPools>(engine(), enemies);
    bool reused = false;
    GameObject* o = pools_->take(enemy_idx, {-999, -999, 0}, reused);
    if (!o) return nullptr;
    if (!reused) {
        Log::debug("no available object in pool, instantiate new object, enemy_idx: {0}, pool count: {1}", enemy_idx,
                   pools_->available(enemy_idx));
        return o;
    }
    Log::debug("use object in pool, enemy_idx: {0}, pool count: {1}, object: {2}", enemy_idx,
               pools_->available(enemy_idx), o->name());
    if (Enemy* enemy = enemyOf(o)) {
        enemy->isAlive = true;
        enemy->restoreTemplateState();
        enemy->hitPoint(enemy->maxHitPoint());
        if (enemy->BoxCollider) enemy->BoxCollider->enabled(true);
        enemy->reset(true);
        if (enemy->enemyHitBox) enemy->enemyHitBox->resetCollideTimes();
        if (enemy->animator) enemy->animator->resetTrigger("die");
    }
    return o;
}

void EnemySpawner::releaseEnemyToPool(GameObject& e) {
    if (pools_ && pools_->release(e)) {
        Log::debug("release enemy_idx {0} to pool, pool count: {1}", pools_->indexOf(e),
                   pools_->available(pools_->indexOf(e)));
        return;
    }
    // Keeping an unknown object would leave it in play for ever; it is destroyed instead.
    Log::warning("release of '{0}', which no enemy pool made: destroyed instead", e.name());
    engine().destroy(e);
}

Routine EnemySpawner::precreateEnemiesForPool() {
    while (true) {
        if (pools_ && pools_->precreateOne()) co_await wait(0.5);
        else co_await wait(2);
    }
}

// ---- bosses ----

Routine EnemySpawner::bossIntroduction(Ref<GameObject> enemy) {
    GameManager* game = GameManager::instance;
    auto player = [] { return GameManager::instance ? GameManager::instance->player.get() : nullptr; };
    auto cutScene = [&enemy] {
        Enemy* e = enemy ? enemy->component<Enemy>() : nullptr;
        return e && e->enableBoosCameraCutScene;
    };
    if (enemy) enemy->setActive(false);
    if (Player* p = player()) p->enableBehave = false;
    engine().time().timeScale(0);
    if (UIManager* ui = UIManager::of(game)) ui->startRoutine(ui->screenBlink(2, 0, false));
    co_await waitRealtime(2.5);
    game = GameManager::instance;
    if (cutScene() && game && game->bossCamera) {
        game->bossCamera->enabled(true);
        if (game->bossDeathCamera) game->bossDeathCamera->enabled(true);
        game->bossCamera->follow(enemy.get());
        game->bossCamera->priority(game->bossCamera->priority() + 2);
    }
    co_await waitRealtime(2);
    if (enemy) {
        enemy->setActive(true);
        // A pooled boss was armed before its deactivation above ended its routines.
        if (Enemy* e = enemy->component<Enemy>()) e->ensureArmed();
    }
    co_await waitRealtime(1);
    game = GameManager::instance;
    if (cutScene() && game && game->bossCamera) {
        game->bossCamera->priority(game->bossCamera->priority() - 2);
        co_await waitRealtime(1);
    }
    game = GameManager::instance;
    // Back to running unless a pause screen holds the game meanwhile.
    if (game) game->restoreTimeScale();
    else engine().time().timeScale(1);
    if (Player* p = player()) p->enableBehave = true;
}

// ---- the live list and the end of the level ----

void EnemySpawner::pruneEnemyInstances() { std::erase_if(enemyInstances, [](const Ref<GameObject>& e) { return !inPlay(e); }); }

void EnemySpawner::sortEnemiesByDistance(Vec3 position) {
    pruneEnemyInstances();
    std::stable_sort(enemyInstances.begin(), enemyInstances.end(), [position](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        return Vec3::distance(a->transform().position(), position) < Vec3::distance(b->transform().position(), position);
    });
}

GameObject* EnemySpawner::getNearestEnemy(Vec3 pos) const {
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& e : enemyInstances) {
        if (!e) continue;
        float d = Vec3::distance(e->transform().position(), pos);
        if (!best || d < bestDistance) best = e.get(), bestDistance = d;
    }
    return best;
}

Routine EnemySpawner::checkAllEnemiesCleared() {
    co_await wait(5);
    int hits = 0;
    while (true) {
        // Pruned here too: without it the level could end only while the player keeps sorting.
        pruneEnemyInstances();
        bool lastWaveCame = scriptEnded_ || currentWaveIdx >= static_cast<int>(waves.size()) - 1;
        if (enemyInstances.empty() && lastWaveCame) ++hits;
        if (hits >= 2) {
            levelFinished_ = true;
            Log::info("all waves done and no enemy left: level finished");
            if (GameManager::instance) GameManager::instance->LevelFinished();
            co_return;
        }
        co_await wait(2);
    }
}

// ---- FixedPosition mode ----

void EnemySpawner::prepareFixedPositionTiles() {
    enemyTilePositions.clear();
    if (!areaTilemap || !borderTopLeftPoint || !borderBottomRightPoint) {
        Log::warning("fixed-position spawning needs the area tile map and both border points; nothing spawns");
        return;
    }
    Vec2i tl = areaTilemap->worldToCell(borderTopLeftPoint->transform().position());
    Vec2i br = areaTilemap->worldToCell(borderBottomRightPoint->transform().position());
    auto valid = Util::getValidTilePositions(*areaTilemap, tl.x, br.y, br.x - tl.x, tl.y - br.y);
    if (valid.empty()) {
        Log::warning("fixed-position spawning: no tile in the spawn area; nothing spawns");
        return;
    }
    for (int i = 0; i < enemyCount; ++i)
        enemyTilePositions.push_back(valid[static_cast<size_t>(engine().random().range(0, static_cast<int>(valid.size())))]);
}

Routine EnemySpawner::generateEnemyAtFixedPosition() {
    co_await wait(2);
    while (true) {
        Vec3 playerPos = playerPosition();
        for (Vec2i cell : enemyTilePositions) spawnOnTile(cell, playerPos);
        co_await wait(2);
    }
}

void EnemySpawner::spawnOnTile(Vec2i cell, Vec3 playerPos) {
    if (!areaTilemap || enemies.empty()) return;
    Vec3 p = areaTilemap->cellCenterWorld(cell);
    if (Vec3::distance(playerPos, p) > fixedPositionEnemyGenerateMinDistance) return;
    auto key = std::make_pair(cell.x, cell.y);
    double now = time().time();
    if (auto it = enemyTileLastSpawnTime.find(key);
        it != enemyTileLastSpawnTime.end() && now - it->second < samePositionMinAdjacentSpawnInterval)
        return;
    int index = drawUncappedTemplate();
    if (index < 0) return;  // every template has reached its cap: this tile waits
    if (enemiesCount.size() < enemies.size()) enemiesCount.resize(enemies.size(), 0);
    ++enemiesCount[static_cast<size_t>(index)];
    GameObject& e = engine().instantiate(enemies[static_cast<size_t>(index)], p);
    enemyInstances.emplace_back(e);
    enemyTileLastSpawnTime[key] = now;
    if (onEnemySpawned) onEnemySpawned(index, e);
}

// A uniform draw among the templates still below their lifetime cap; -1 when none is.
int EnemySpawner::drawUncappedTemplate() {
    std::vector<int> open;
    for (size_t k = 0; k < enemies.size(); ++k) {
        int cap = k < maxEnemiesCount.size() ? maxEnemiesCount[k] : 0;
        int spawned = k < enemiesCount.size() ? enemiesCount[k] : 0;
        if (cap < 1 || spawned < cap) open.push_back(static_cast<int>(k));
    }
    if (open.empty()) return -1;
    return open[static_cast<size_t>(engine().random().range(0, static_cast<int>(open.size())))];
}

}  // namespace minicade::main

// The spawner's enemies made, placed and pooled, and the fixed-position mode that spawns on tiles near the player.
#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "core/Colliderable.h"
#include "services/Util.h"
#include "enemies/Enemy.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"

namespace minicade::main {

// ---- making and placing enemies ----

GameObject* EnemySpawner::generateSingleEnemy(const std::vector<float>& weights) {
    if (enemies.empty()) return nullptr;
    int count = static_cast<int>(enemies.size());
    int index;
    // Without weights each template is equally likely.
    if (weights.empty()) {
        index = engine().random().range(0, count);
    } else {
        std::vector<float> padded = weights;
        // Missing weights count as zero: {10, 1} with four templates becomes {10, 1, 0, 0}. A
        // longer list is not cut, which is one reason the drawn index is checked below.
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
    // The routine outlives this call, so it gets a Ref, which it can test after each wait in case
    // the boss is gone by then. A caller may still move the boss after this returns.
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
            // Widening the view by 0.2 on each side puts the enemy just outside it: a screen from
            // -3 to 3 gives edges at -3.2 and 3.2.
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
    // Starts from a random point in the rectangle and snaps one coordinate to an edge. In {-3, 3}
    // by {-2, 2}, the point (1, 0.5) with `a` true and `b` false becomes (1, -2). Each side is
    // equally likely whatever its length, so enemies come more densely along the shorter sides.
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
    // Built on demand for a direct call while usePool is off, when onStart made no pools.
    if (!pools_) pools_ = std::make_unique<EnemyPools>(engine(), enemies);
    bool reused = false;
    // The far-off position is only a parking place; generateSingleEnemy moves the enemy through
    // place afterwards, and a direct caller has to position it itself.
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
        // A reused enemy still carries the state of its last life, so it is re-armed here; a new
        // one has returned above. Hit points are filled after restoreTemplateState so that the
        // maximum read is the one in force after the restore.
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
    // The pools still know the object after taking it back, so indexOf can name its template for
    // the log.
    if (pools_ && pools_->release(e)) {
        Log::debug("release enemy_idx {0} to pool, pool count: {1}", pools_->indexOf(e),
                   pools_->available(pools_->indexOf(e)));
        return;
    }
    // Keeping an unknown object would leave it in play for ever; it is destroyed instead.
    Log::warning("release of '{0}', which no enemy pool made: destroyed instead", e.name());
    engine().destroy(e);
}

// Builds at most one object per half second to spread the cost over many frames. With four or more
// templates the targets add up to 140 objects, about 70 s of filling. It never ends by itself, and
// looks again every 2 s when there is nothing to build.
Routine EnemySpawner::precreateEnemiesForPool() {
    while (true) {
        if (pools_ && pools_->precreateOne()) co_await wait(0.5);
        else co_await wait(2);
    }
}

// ---- FixedPosition mode ----

void EnemySpawner::prepareFixedPositionTiles() {
    // Cleared before the checks, so each early return leaves an empty list and the routine spawns
    // nothing.
    enemyTilePositions.clear();
    if (!areaTilemap || !borderTopLeftPoint || !borderBottomRightPoint) {
        Log::warning("fixed-position spawning needs the area tile map and both border points; nothing spawns");
        return;
    }
    Vec2i tl = areaTilemap->worldToCell(borderTopLeftPoint->transform().position());
    Vec2i br = areaTilemap->worldToCell(borderBottomRightPoint->transform().position());
    // The area starts at the lower left cell, with y growing upwards: top left (2, 9) and bottom
    // right (12, 3) give origin (2, 3), width 10 and height 6.
    auto valid = Util::getValidTilePositions(*areaTilemap, tl.x, br.y, br.x - tl.x, tl.y - br.y);
    if (valid.empty()) {
        Log::warning("fixed-position spawning: no tile in the spawn area; nothing spawns");
        return;
    }
    // Drawn with replacement, so a cell can appear more than once and is then tried more than once
    // per pass.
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
    // The distance is an upper limit: at 4, a player 5 units away triggers nothing, while one
    // exactly 4 away does.
    if (Vec3::distance(playerPos, p) > fixedPositionEnemyGenerateMinDistance) return;
    auto key = std::make_pair(cell.x, cell.y);
    double now = time().time();
    // With an interval of 0 this never holds a tile back, so a cell listed twice can spawn twice
    // in one pass.
    if (auto it = enemyTileLastSpawnTime.find(key);
        it != enemyTileLastSpawnTime.end() && now - it->second < samePositionMinAdjacentSpawnInterval)
        return;
    int index = drawUncappedTemplate();
    if (index < 0) return;  // every template has reached its cap: this tile waits
    // onStart sizes the counts only for the Fixed area type; otherwise the increment below would
    // index past the end.
    if (enemiesCount.size() < enemies.size()) enemiesCount.resize(enemies.size(), 0);
    ++enemiesCount[static_cast<size_t>(index)];
    // Made directly and not by a pool, so releaseEnemyToPool destroys such an enemy instead of
    // keeping it.
    GameObject& e = engine().instantiate(enemies[static_cast<size_t>(index)], p);
    enemyInstances.emplace_back(e);
    enemyTileLastSpawnTime[key] = now;
    if (onEnemySpawned) onEnemySpawned(index, e);
}

// A uniform draw among the templates still below their lifetime cap; -1 when none is.
int EnemySpawner::drawUncappedTemplate() {
    std::vector<int> open;
    for (size_t k = 0; k < enemies.size(); ++k) {
        // A missing cap or one below 1 means no limit. Caps {3, 0} with counts {3, 50} leave only
        // template 1 open. The counts are not lowered when an enemy dies.
        int cap = k < maxEnemiesCount.size() ? maxEnemiesCount[k] : 0;
        int spawned = k < enemiesCount.size() ? enemiesCount[k] : 0;
        if (cap < 1 || spawned < cap) open.push_back(static_cast<int>(k));
    }
    if (open.empty()) return -1;
    return open[static_cast<size_t>(engine().random().range(0, static_cast<int>(open.size())))];
}

}  // namespace minicade::main

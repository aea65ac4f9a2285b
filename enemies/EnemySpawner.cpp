/*
 * Runs the wave mode and keeps the list of enemies that decides when the level ends. onStart picks
 * the mode and, for waves, starts two routines side by side: one spawns, the other polls for the
 * end. They share currentWaveIdx, scriptEnded_ and enemyInstances. For each script line, parseWave
 * turns the text into a WaveLine using the present screen and player, spawnWave draws and places
 * the enemies, and announce reports them. inPlay is the shared test of a live enemy, used by the
 * spawn limit, the pruning and, through it, the end of the level.
 */
#include "enemies/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "services/Util.h"
#include "enemies/Enemy.h"
#include "enemies/LootContainer.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade::main {

EnemySpawner* EnemySpawner::Instance = nullptr;

Enemy* EnemySpawner::enemyOf(GameObject* o) { return o ? o->component<Enemy>() : nullptr; }

void EnemySpawner::onCreate() {
    if (!Instance) Instance = this;
    if (!EnemySpawnerView::instance) EnemySpawnerView::instance = this;
}

void EnemySpawner::onDestroy() {
    // Only the holder clears a pointer, so destroying a second spawner leaves the first one
    // reachable.
    if (Instance == this) Instance = nullptr;
    if (EnemySpawnerView::instance == this) EnemySpawnerView::instance = nullptr;
}

void EnemySpawner::onStart() {
    // Text that is not blank replaces `waves`; otherwise the list set beforehand stays in force.
    if (!trim(wavesText).empty()) waves = Util::parseStringList(wavesText);
    if (usePool) {
        pools_ = std::make_unique<EnemyPools>(engine(), enemies);
        startRoutine(precreateEnemiesForPool());
    }
    if (spawnAreaType == SpawnAreaType::Fixed && borderTopLeftPoint && borderBottomRightPoint) {
        // The two corners become ranges ordered low to high: top left (-4, 3) and bottom right (4,
        // -3) give horizontal {-4, 4} and vertical {-3, 3}.
        Vec3 tl = borderTopLeftPoint->transform().position(), br = borderBottomRightPoint->transform().position();
        horizontalBoundary = {tl.x, br.x};
        verticalBoundary = {br.y, tl.y};
        enemiesCount.assign(enemies.size(), 0);
    }
    if (spawnType == SpawnType::Wave) {
        startRoutine(waves.empty() ? fixedGenerateEnemy() : generateEnemy());
        startRoutine(checkAllEnemiesCleared());
    } else {
        // The tiles are chosen first because the routine only walks enemyTilePositions. This mode
        // starts no check for the end of the level.
        prepareFixedPositionTiles();
        startRoutine(generateEnemyAtFixedPosition());
    }
}

// ---- the wave script ----

Vec3 EnemySpawner::playerPosition() const {
    Player* player = RunContext::playerOf(engine());
    return player ? player->transform().position() : Vec3{};
}

Vec3 EnemySpawner::mapCentre() const {
    GameManager* game = RunContext::gameOf(engine());
    if (!game) return {};
    const ArenaSceneRefs& scene = game->scene();
    if (!scene.mapBorderTopLeftPoint || !scene.mapBorderBottomRightPoint) return {};
    Vec3 topLeft = scene.mapBorderTopLeftPoint->transform().position();
    return (topLeft + scene.mapBorderBottomRightPoint->transform().position()) * 0.5f;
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

// The cached coordinates are stored back even when the line does not parse. Lines therefore depend
// on the order of parsing: what one line caches is handed to the next.
WaveParse EnemySpawner::parseWave(const std::string& line) {
    WavePlace place = currentPlace();
    WaveParse parsed = parseWaveLine(line, place);
    cachePlayerX = place.cachePlayerX;
    cachePlayerY = place.cachePlayerY;
    if (parsed && parsed.wave->hasPos) Log::debug("wave position: {0}, {1}", parsed.wave->pos.x, parsed.wave->pos.y);
    return parsed;
}

// Adds, for each line before `idx`, its count times the weighted mean experience of one enemy.
// Weights {10, 1, 0} with experience {1, 5, 20} give 15 / 11, so a line of 22 enemies adds 30. An
// `idx` past the script is cut to its length, and a negative one yields 0.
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
    // Tested before the cast, because converting a double that is not finite or does not fit an
    // int is undefined. The bound of 2e9 lies just below the largest 32-bit int, 2147483647.
    if (!std::isfinite(total) || std::abs(total) > 2e9) return 0;
    return static_cast<int>(std::nearbyint(total));  // the default rounding: halves to even
}

std::vector<float> EnemySpawner::templateExpAmounts() {
    std::vector<float> exp(enemies.size(), 0.f);
    if (templateExp) {
        for (size_t k = 0; k < exp.size(); ++k) exp[k] = templateExp(static_cast<int>(k));
        return exp;
    }
    // The loot is read again only when the number of templates differs from the stored one,
    // whereas templateExp above is asked afresh on each call.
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
    // Both points are taken before the start delay and kept for all lines, so bosses are placed
    // from where the player stood when the routine began, not from where the player is when they
    // appear.
    Vec3 centre = mapCentre();
    Vec3 bossAnchor = playerPosition();
    int total = getTotalExpUntilWave(skipCount);
    Log::info("total exp until wave {0}: {1}", skipCount, total);
    if (GameManager* game = RunContext::gameOf(engine())) game->GrantXP(total);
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
    // Counts with inPlay instead of taking the list's size, since entries may have died since the
    // last pruning. With room for 3 and a count of 5, three are tried and two reported as left
    // out. Room of zero or less spawns nothing.
    int room = kMaxLiveWaveEnemies - static_cast<int>(std::count_if(enemyInstances.begin(), enemyInstances.end(), [this](const Ref<GameObject>& e) { return inPlay(e); }));
    if (wave.count > room) {
        Log::warning("wave line {0}: {1} enemies are alive, at most {2} may be; {3} of its {4} not spawned",
                     currentWaveIdx, kMaxLiveWaveEnemies - room, kMaxLiveWaveEnemies, wave.count - std::max(room, 0),
                     wave.count);
    }
    for (int n = 0; n < std::min(wave.count, room); ++n) {
        GameObject* e = generateSingleEnemy(wave.enemyWeights);
        // A draw that gives no enemy still uses up its turn; the line simply brings one fewer.
        if (!e) continue;
        if (wave.hasPos) e->transform().position(wave.pos);
        Enemy* enemy = enemyOf(e);
        if (enemy && enemy->isBoss() && autoSetBossPos) {
            // Moves one unit on each axis from the anchor towards the map centre, overriding the
            // line's own position. Anchor (3, -1) with centre (0, 0) puts the boss at (2, 0).
            Vec3 shift{bossAnchor.x < centre.x ? 1.f : -1.f, bossAnchor.y < centre.y ? 1.f : -1.f, 0};
            e->transform().position(bossAnchor + shift);
        }
        enemyInstances.emplace_back(*e);
        announce(*e);
    }
}

// Must be called before the next generateSingleEnemy, which overwrites lastTemplateIndex_.
void EnemySpawner::announce(GameObject& e) {
    if (onEnemySpawned) onEnemySpawned(lastTemplateIndex_, e);
}

// Stands in for an empty script. With a start delay of 2 s the groups come at 2, 12 and 42 s,
// eight enemies at most.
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

// ---- the live list and the end of the level ----

bool EnemySpawner::inPlay(const Ref<GameObject>& e) const {
    // The order matters: an emptied reference must be ruled out before it is followed. An enemy
    // put back in its pool is inactive, so it drops out here without the release having to touch
    // enemyInstances.
    if (!e || e->destroyPending()) return false;
    // A boss stands inactive through its introduction and is still the enemy to beat: the player's
    // weapons stay on it and the level is not cleared around it.
    bool introduced = std::find(bossesInIntroduction_.begin(), bossesInIntroduction_.end(), e) != bossesInIntroduction_.end();
    if (!e->activeInHierarchy() && !introduced) return false;
    Enemy* enemy = e->component<Enemy>();
    return enemy && enemy->isAlive;
}

void EnemySpawner::pruneEnemyInstances() {
    std::erase_if(enemyInstances, [this](const Ref<GameObject>& e) { return !inPlay(e); });
}

// Pruning comes first because the comparison follows both references without a check. Enemies at
// equal distance keep their order.
void EnemySpawner::sortEnemiesByDistance(Vec3 position) {
    pruneEnemyInstances();
    std::stable_sort(enemyInstances.begin(), enemyInstances.end(), [position](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        return Vec3::distance(a->transform().position(), position) < Vec3::distance(b->transform().position(), position);
    });
}

// Being const, it leaves the list as it is and merely steps over emptied references. The earlier
// entry wins a tie, and an empty list gives null.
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

// Needs two polls that find the list empty after the last line came, so the earliest end is 7 s
// after the start. `hits` is not reset, so the two polls need not be consecutive.
Routine EnemySpawner::checkAllEnemiesCleared() {
    co_await wait(5);
    int hits = 0;
    while (true) {
        // Pruned here too: without it the level could end only while the player keeps sorting.
        pruneEnemyInstances();
        // The size is cast before subtracting: an empty script gives -1, where unsigned arithmetic
        // would wrap to a huge number.
        bool lastWaveCame = scriptEnded_ || currentWaveIdx >= static_cast<int>(waves.size()) - 1;
        if (enemyInstances.empty() && lastWaveCame) ++hits;
        if (hits >= 2) {
            levelFinished_ = true;
            Log::info("all waves done and no enemy left: level finished");
            if (GameManager* game = RunContext::gameOf(engine())) game->LevelFinished();
            co_return;
        }
        co_await wait(2);
    }
}

}  // namespace minicade::main

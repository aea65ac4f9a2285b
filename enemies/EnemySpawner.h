#pragma once
// Brings the arena's enemies in. Its main mode runs the wave script line by line: each line
// draws `count` enemies from the templates by weight, places them on the screen edge or in a
// rectangle (or at the line's position), and waits the line's interval. Enemies come from one pool
// per template, filled in the background. Bosses get an introduction (freeze, blink, boss camera).
// The level is finished once the last line has started and no live enemy is left. The second mode
// spawns enemies on random tiles of a tile map while the player is near them.
//
// One spawner per arena; the first created is EnemySpawner::Instance until it is destroyed.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EnemySpawnerView.h"
#include "enemies/EnemyPools.h"
#include "enemies/WaveScript.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/tilemap/Tilemap.h"

namespace minicade::main {

class Enemy;

class EnemySpawner : public Component, public EnemySpawnerView {
public:
    enum class SpawnType { FixedPosition = 0, Wave = 1 };
    enum class SpawnAreaType { Fixed = 0, CameraEdge = 1 };
    using EnemyWave = WaveLine;

    static EnemySpawner* Instance;

    int skipCount = 0;
    int currentWaveIdx = 0;
    int enemyCount = 20;
    std::vector<Template> enemies;
    std::vector<Ref<GameObject>> enemyInstances;
    bool usePool = true;
    std::vector<Vec2i> enemyTilePositions;
    std::map<std::pair<int, int>, double> enemyTileLastSpawnTime;
    float startDelay = 2;
    Ref<GameObject> borderTopLeftPoint, borderBottomRightPoint;
    Ref<Tilemap> areaTilemap;
    bool autoSetBossPos = true;
    std::array<float, 2> horizontalBoundary{-1.2f, 1.2f};
    std::array<float, 2> verticalBoundary{-0.3f, -1.5f};
    std::string wavesText;
    std::vector<std::string> waves;
    SpawnAreaType spawnAreaType = SpawnAreaType::Fixed;
    SpawnType spawnType = SpawnType::Wave;
    float samePositionMinAdjacentSpawnInterval = 0;
    float fixedPositionEnemyGenerateMinDistance = 4;
    std::vector<int> maxEnemiesCount;
    std::vector<int> enemiesCount;
    float cachePlayerX = 0, cachePlayerY = 0;

    // Experience one enemy of template k yields through its loot. Unset, it is the dropExpAmount
    // of the template's loot container (0 without one); set, it overrides that.
    std::function<float(int templateIndex)> templateExp;
    // Told of every enemy the spawner brought into play, after it was placed.
    std::function<void(int templateIndex, GameObject& enemy)> onEnemySpawned;
    // Told when a wave line does not parse; the wave routine ends there.
    std::function<void(int lineIndex, const std::string& error)> onScriptError;

    // Parses one line against the current screen, player and cache (the clear-cache tokens
    // store the player's coordinate). The position of a parsed line is logged.
    WaveParse parseWave(const std::string& line);
    int getTotalExpUntilWave(int idx);
    // The drawn template's enemy, placed; null without templates or when the draw gives none.
    GameObject* generateSingleEnemy(const std::vector<float>& weights);
    // An enemy of template `enemy_idx` from its pool, re-armed, or newly made.
    GameObject* generateEnemy(int enemy_idx);
    // Back to its pool; an object no pool made is destroyed (with a log line).
    void releaseEnemyToPool(GameObject& e);
    Vec3 generateSpawnPositionWithinBoundary(std::array<float, 2> h, std::array<float, 2> v);
    Vec3 generateSpawnPositionOnBoundary(std::array<float, 2> h, std::array<float, 2> v);
    GameObject* getNearestEnemy(Vec3 pos) const;
    void sortEnemiesByDistance(Vec3 position) override;

    const std::vector<Ref<GameObject>>& liveEnemies() const override { return enemyInstances; }
    std::array<float, 2> horizontalRange() const override { return horizontalBoundary; }
    std::array<float, 2> verticalRange() const override { return verticalBoundary; }

    // Pooled objects of a template ready for reuse.
    size_t pooledCount(int enemy_idx) const { return pools_ ? pools_->available(enemy_idx) : 0; }
    // The line at which the script stopped with an error, or -1.
    int scriptErrorLine() const { return scriptErrorLine_; }
    bool levelFinishedCalled() const { return levelFinished_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    // The wave routine.
    Routine generateEnemy();
    Routine fixedGenerateEnemy();
    Routine precreateEnemiesForPool();
    Routine checkAllEnemiesCleared();
    Routine generateEnemyAtFixedPosition();
    Routine bossIntroduction(Ref<GameObject> enemy);

    // Tells onEnemySpawned of the enemy generateSingleEnemy made last, once it is placed.
    void announce(GameObject& enemy);
    void spawnWave(const WaveLine& wave, Vec3 bossAnchor, Vec3 mapCentre);
    GameObject* makeEnemy(int index);
    void place(GameObject& enemy);
    void prepareFixedPositionTiles();
    void spawnOnTile(Vec2i cell, Vec3 playerPos);
    int drawUncappedTemplate();
    static Enemy* enemyOf(GameObject* o);
    // Alive, and active or a boss in its introduction.
    bool inPlay(const Ref<GameObject>& e) const;
    // Drops the entries not in play.
    void pruneEnemyInstances();
    WavePlace currentPlace() const;
    // Per template, templateExp or the dropExpAmount of the template's loot container, read from
    // a copy built once under an inactive holder (so none of its components wakes) and thrown away.
    std::vector<float> templateExpAmounts();
    Vec3 playerPosition() const;
    Vec3 mapCentre() const;

    std::unique_ptr<EnemyPools> pools_;
    std::vector<float> lootExp_;  // dropExpAmount per template, once read
    std::vector<Ref<GameObject>> bossesInIntroduction_;
    int scriptErrorLine_ = -1;
    int lastTemplateIndex_ = -1;
    bool scriptEnded_ = false;
    bool levelFinished_ = false;
};

}  // namespace minicade::main

namespace minicade {
using main::EnemySpawner;
}

#pragma once
// The manager of one arena run: it starts the scene in a fixed order, keeps the run's counters
// (coins, kills), grants experience and offers the level-ups, pauses and resumes, ends the level,
// handles the death-time choices, sends the heartbeat, scatters the stone-pad chests and stands
// the map the editor builds. It owns its parts, one concept each: the run's progress, the pause
// holds, the revives, the heartbeat schedule, the exploration grid, the enemy bullet pools, the
// edited map and the scene's references (scene()). Components reach it through the RunContext
// it joins at its creation step; `instance` serves the one-manager check at creation.
#include <array>
#include <string>
#include <vector>

#include "core/ArenaSceneRefs.h"
#include "core/EditedMap.h"
#include "core/EnemyBulletPools.h"
#include "core/ExplorationGrid.h"
#include "core/HeartbeatSchedule.h"
#include "core/PauseHolds.h"
#include "core/Revives.h"
#include "core/RunProgress.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Sprite.h"
#include "platform/Template.h"
#include "services/RunRecordHolder.h"

namespace minicade {

class FloatingText;
class Scene;
class Light2D;
class Player;
class SaveManager;
class Tilemap;
class UIManagerView;
class VirtualCamera;
class Weapon;

class GameManager : public Component, public RunRecordHolder {
public:
    using PauseHold = PauseHolds::PauseHold;
    enum class GameMode { Game = 0, MapEditor = 1 };
    enum class OpMode { Normal = 0, STG = 1 };

    static GameManager* instance;

    std::string gameName = "arena";
    GameMode gameMode = GameMode::Game;
    OpMode opMode = OpMode::Normal;
    bool logEnabled = true;
    bool isColorSpaceGamma = false;
    bool isMobile = false;
    bool generateBuildingItems = false;
    bool showPortalWhenLevelFinishing = false;
    std::vector<int> weaponPrices;
    bool networkingEnabled = true;
    // The scene a restart loads when it is not the arena at build index 1 (a game built on the
    // arena restarts into itself).
    std::string restartSceneName;
    Ref<Player> player;
    Ref<Weapon> weapon;
    Ref<UIManagerView> UIManager;
    Ref<minicade::SaveManager> SaveManager;
    std::array<bool, 9> stonePadsCollected{};
    bool autoSetMapBorders = false;
    bool isDebug = false;

    // The run's parts.
    RunProgress& progress() { return progress_; }
    const RunProgress& progress() const { return progress_; }
    const PauseHolds& pauses() const { return pauses_; }
    Revives& revives() { return revives_; }
    const Revives& revives() const { return revives_; }
    HeartbeatSchedule& heartbeat() { return heartbeat_; }
    const HeartbeatSchedule& heartbeat() const { return heartbeat_; }
    ExplorationGrid& exploration() { return exploration_; }
    const ExplorationGrid& exploration() const { return exploration_; }
    // The reads most of the arena makes.
    int GetCurrentLevel() const { return progress_.GetCurrentLevel(); }
    bool paused() const { return pauses_.paused(); }
    bool pausedBy(PauseHold hold) const { return pauses_.pausedBy(hold); }

    // The scene's templates and objects, as the arena's content filled them in.
    ArenaSceneRefs& scene() { return scene_; }
    const ArenaSceneRefs& scene() const { return scene_; }

    int pesos() const { return m_pesos; }
    void pesos(int value);
    int killCount() const { return m_killCount; }
    void killCount(int value);

    void GrantXP(int xp);
    Routine OnLevelUp(int levels);
    void PauseGame(PauseHold why = PauseHold::Script);
    void ResumeGame(PauseHold why = PauseHold::Script);
    // Time-scale writers other than pause (slow motion, cut-scenes) return to this when they end.
    void restoreTimeScale();
    void LevelFinished();
    bool TryUpgradeWeapon();
    void LevelNotFinishBackToMainMenu();
    void BackToMainMenu(float rewardRatio);
    void Restart();
    void Respawn();
    void tryRevive();
    void playAds();
    void setLevelFinished(int level);
    void SaveState(float rewardRatio);
    Save runRecord() const override;
    void takeRunRecord(const Save& profile, bool withCoins) override;
    void LoadState();
    // The same, shaped as a scene-loaded callback (Engine::onSceneLoaded).
    void LoadState(Scene&) { LoadState(); }
    // Reads the map file and stands its items (the editor, when there is one, manages them).
    void LoadMap();
    EditedMap& editedMap() { return editedMap_; }
    const EditedMap& editedMap() const { return editedMap_; }
    // A bullet of `bulletPrefab`'s kind from the pool, or a new one.
    GameObject* createBullet(const Template& bulletPrefab);
    void releaseBulletToPool(GameObject& bullet);
    FloatingText* ShowText(const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
                           float duration);
    void OnUIChange();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Routine heartbeatLoop();
    Routine explorationLoop();
    Routine revealPortal();
    void setUpMapFromTilemap();
    void placeStonePadChests(int xMin, int yMin, int xMax, int yMax);
    void givePadItsRegion(GameObject& chest, int region);
    void markExplored();
    void applyMapEditorMode();
    void handBackKeptObjects();
    std::string timerText() const;

    RunProgress progress_;
    PauseHolds pauses_;
    Revives revives_;
    HeartbeatSchedule heartbeat_;
    ExplorationGrid exploration_;
    ArenaSceneRefs scene_;
    EditedMap editedMap_;
    int m_pesos = 0;
    int m_killCount = 0;
    bool duplicate_ = false;
    EnemyBulletPools bulletPools_;
};

}  // namespace minicade

#pragma once
// The manager of one tile scene (ThreeTilesMatchGameManager::Instance): it builds a level's board
// from its text and shows it. The board's rules (what covers what, what a pick frees, the bar,
// matches, undo, shuffle, win and loss) are the TileBoardModel's; the scene asks the model,
// plays its moves on the tile objects and shows its masks. Each Tile knows its model index.
// Around the board it runs the level flow (start, next, restart, back to the level menu), the
// fight mode in which every match strikes an enemy, the undo of the last pick and the shuffle
// (TileGameFlow.cpp).
//
// Everything a board starts later (shrinks, particles, the closing of the bar, strikes, mask
// updates) belongs to that board and is dropped when the board is cleared.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/HintReceiver.h"
#include "online/RevertActionReceiver.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/physics/ContactFilter.h"
#include "platform/render/Sprite.h"
#include "services/OrderedStringMap.h"
#include "tiles/DailyLevel.h"
#include "tiles/LevelText.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileLayout.h"

namespace minicade {
class ParticleEffect;
class UIManager;
}  // namespace minicade

namespace minicade::ThreeTilesMatch {

class Tile;

class ThreeTilesMatchGameManager : public Component, public RevertActionReceiver, public HintReceiver {
public:
    enum class GameMode { Normal = 0, Fight = 1 };

    static ThreeTilesMatchGameManager* Instance;
    static constexpr int kMaxTapHits = 20;

    GameMode mode = GameMode::Normal;
    // Debug: the undo needs no advert.
    bool isDebug = false;
    Ref<minicade::UIManager> uiManager;
    int currentLevel = 0;
    bool finished = false;
    std::vector<Ref<Tile>> tileMatchingList;
    int tileMatchingMaxCapacity = 7;
    std::vector<Vec3> slotPositions;
    int numberOfTiles = 0;
    Vec3 cardAreaTopLeftPoint = kDefaultCardAreaTopLeft;
    Ref<GameObject> matchingArea;
    Ref<ParticleEffect> matchedParticle;
    ContactFilter filter;
    std::vector<std::string> tilesConfigText;
    // Where each level text came from, for log lines; "level N" where it is missing.
    std::vector<std::string> levelSources;
    Template tilePrefab;
    std::vector<SpritePtr> cardSprites;
    std::vector<Ref<Tile>> tiles;
    int currentLevelEachDamage = 0;

    // Fight mode.
    Template enemyPrefab;
    // Where a new enemy appears, before it walks in.
    Vec3 enemySpawnPoint{};
    Ref<GameObject> enemy;
    Ref<GameObject> enemyHpBar;
    Ref<GameObject> player;
    // Shown when the hint finds that no order wins any more; it offers undo and restart.
    Ref<GameObject> noWinningOrderDialog;
    float playerOriginalScale = 1;
    Vec3 playerOriginalPos{};

    // --- the board
    void generateTiles(int level);
    void clearTiles();
    // Shows the model's board: every board tile's mask, covered flag and height.
    void updateTilesDisplay();
    int ValidPosition(const Tile& tile) const;
    void RearrangeMatchingArrayFrom(int index);
    void MoveTileToMatchingArea(Tile& tile, Vec3 dest);
    bool MatchArrayIsFull() const;
    // Removes the three tiles the last pick matched, if it matched.
    void CheckMatch(Tile& tile);
    void FillTile();
    void CheckWinCondition();
    void InitPositions();

    // A tap at a screen point (pixels, origin bottom left): picks the first uncovered tile there.
    bool pickAt(Vec2 screenPoint);
    // Picks an uncovered tile of the board; false for a covered tile or one not on the board.
    bool pickTile(Tile& tile);
    // The rules of the current board; none before a level is built.
    const TileBoardModel* board() const { return board_ ? &*board_ : nullptr; }

    // --- levels, modes and flow
    void startGame(int level);
    void nextLevel();
    void restartLevel();
    void backToMainMenu();
    void tryRevert();
    Routine delayRevertAction(float delay, float duration) override;
    void revertAction(float duration);
    Routine delayUpdateTilesDisplay(float delay);
    void shuffle();
    // The hint, paid with an advert as the undo is (free in debug). A board that can no longer
    // be won is told so at once, without an advert.
    void tryHint();
    // Lights a pick from which the level can still be won (TileHint.cpp).
    void showHint() override;
    // The lit tile's model index, or -1.
    int hintedTile() const { return hintedTile_; }
    void prepareBattle();
    void createEnemy();
    Routine delayAttack();
    void attack();

    // --- made levels (MadeLevelFlow.cpp): the daily level and the endless mode, beside the list.
    struct MadeLevel {
        enum class Kind { Daily, Endless };
        Kind kind = Kind::Daily;
        uint64_t seed = 0;
        int step = 0;        // in the endless run, from 0
        double score = 0;    // its measured difficulty
        std::vector<TileLine> tiles;
    };
    // The day the made levels come from; today (UTC) unless set.
    std::optional<Day> day;
    void startDaily();
    void startEndless();
    // The made level being played, if one is.
    const std::optional<MadeLevel>& madeLevel() const { return made_; }
    // "第N关", or the made level's name.
    std::string levelTitle() const;

    int levelCount() const { return static_cast<int>(tilesConfigText.size()); }
    // The level's text read without building it: its tiles, or why it is rejected.
    ParsedLevel parseLevel(int level) const;
    bool levelAvailable(int level) const { return parseLevel(level).ok(); }
    bool hasNextLevel() const;
    std::string levelSource(int level) const;

    // What the game has done, for summaries and tests.
    bool won() const { return won_; }
    int lossAnnouncements() const { return lossAnnouncements_; }
    int undoCount() const { return undoCount_; }
    int hintsShown() const { return hintsShown_; }
    int noWinningOrderShown() const { return noWinningOrderShown_; }
    int fightDamageDealt() const { return fightDamageDealt_; }
    uint64_t boardId() const { return boardId_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    Tile* tileOf(GameObject& object) const;
    // The model index of a tile of this board, or -1.
    int indexOf(const Tile& tile) const;
    // Where tile i rests on the board: its place and its height in the model.
    Vec3 restingPosition(int i) const;
    void buildBoard(const std::vector<TileLine>& lines);
    // The board's buttons and bar in place of the level menu.
    void showPlayControls();
    std::vector<Vec3> boardPlaces(const std::vector<TileLine>& lines) const;
    std::optional<MadeLevel> makeLevel(MadeLevel::Kind kind, int step, double previousScore) const;
    void startMade(std::optional<MadeLevel> level);
    bool goOnInEndless();
    OrderedStringMap finishedReport() const;
    void centreBoard(std::vector<Vec3>& places) const;
    Vec2 tileSizeOf(const Tile& tile) const;
    std::vector<TileLine> linesByIdentity(std::vector<TileLine> lines) const;
    void showBar();
    void showHeights();
    void announceLoss();
    void recordLevelFinished();
    void removeMatched(const std::vector<Tile*>& matched);
    void playSound(const char* clip);
    // Runs `step` after `seconds` unless the board it was started for is gone by then.
    void afterOnBoard(float seconds, std::function<void()> step);
    void moveTile(GameObject& object, Vec3 dest, float duration);
    void clearHint();
    void offerWayBack();
    void sayNoHintFound();

    std::vector<Ref<GameObject>> matchedObjects_;
    std::optional<TileBoardModel> board_;
    std::optional<MadeLevel> made_;
    // By model index: the tile objects (empty once matched) and the world points of the places.
    std::vector<Ref<Tile>> tileAt_;
    std::vector<Vec3> places_;
    uint64_t boardId_ = 0;
    bool won_ = false;
    int lossAnnouncements_ = 0;
    int undoCount_ = 0;
    int fightDamageDealt_ = 0;
    int hintedTile_ = -1;
    int hintsShown_ = 0;
    int noWinningOrderShown_ = 0;
};

}  // namespace minicade::ThreeTilesMatch

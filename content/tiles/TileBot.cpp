/*
 * Runs the tile game on an engine of its own, with the real clock turned off, and goes through the
 * levels in index order. For each level the solver supplies a winning list of picks; the bot
 * starts the level, clicks those tiles through the input system as a player would, and files the
 * level as won, lost or skipped. The scene is loaded and run for two frames before the game
 * manager is looked up. Bot and caller fill one shared summary.
 */
#include "content/tiles/TileBot.h"

#include "content/tiles/TileHudBehaviours.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Json.h"
#include "tiles/LevelChooseMenu.h"
#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/Tile.h"
#include "tiles/TileBoardModel.h"
#include "tiles/TileSolver.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {

using ThreeTilesMatch::ThreeTilesMatchGameManager;
using ThreeTilesMatch::Tile;

constexpr int kFramesBetweenPicks = 2;
constexpr double kSettleSeconds = 2.5;

class TileBot {
public:
    TileBot(Engine& engine, ThreeTilesMatchGameManager& game, TileBotSummary& summary)
        : engine_(engine), game_(game), summary_(summary) {}

    void playLevel(int level) {
        auto parsed = game_.parseLevel(level);
        if (!parsed.ok()) {
            summary_.skipped.push_back(level);
            return;
        }
        // The plain order, so that a seed's run stays the same as the solver's order improves.
        auto plan = ThreeTilesMatch::solveLevel(parsed.tiles, ThreeTilesMatch::kDefaultSolveBudget,
                                                ThreeTilesMatch::SearchOrder::BarFirst);
        if (plan.verdict != ThreeTilesMatch::SolveResult::Verdict::Solved) {
            Log::warning("the tile bot finds no winning order for level {0}; skipped", game_.levelSource(level));
            summary_.skipped.push_back(level);
            return;
        }
        start(level);
        // The picks are indices into this list. Copying it as the level starts keeps them pointing
        // at the same tiles, whatever happens to the game's own list during play.
        std::vector<Ref<Tile>> byLine = game_.tiles;
        // The undo comes before the plan because it clicks the plan's first tile and takes it
        // back, so the loop below can still begin with that pick.
        if (engine_.random().range(0, 2) == 1) tryUndoDemo(parsed.tiles, plan.picks, byLine);
        for (int pick : plan.picks) {
            if (pick >= static_cast<int>(byLine.size()) || !byLine[static_cast<size_t>(pick)]) break;
            click(*byLine[static_cast<size_t>(pick)]);
            if (game_.won() || game_.finished) break;
        }
        // The result is read only after this wait, so that whatever the last click set going has
        // time to finish.
        engine_.runFor(kSettleSeconds);
        if (game_.won()) summary_.won.push_back(level);
        else summary_.lost.push_back(level);
    }

private:
    // The first level from the menu's button; a level right after a won one by the way on.
    void start(int level) {
        // After winning level 3 the bot goes straight on to 4. If 4 is skipped, currentLevel is
        // still 3, so level 5 is started from the main menu instead.
        bool following = game_.won() && game_.currentLevel + 1 == level;
        if (following) {
            if (game_.uiManager) game_.uiManager->HideLevelFinishedAnimation();
            goOnAfterLevel();
        } else {
            if (game_.uiManager) {
                game_.uiManager->HideLevelFinishedAnimation();
                game_.uiManager->HideDeathAnimation();
            }
            game_.backToMainMenu();
            engine_.step();
            chooseFromMenu(level);
        }
        engine_.runFor(0.2);
    }

    void chooseFromMenu(int level) {
        auto* menu = engine_.findObjectOfType<ThreeTilesMatch::LevelChooseMenu>();
        if (menu && level < static_cast<int>(menu->levelButtons.size()) && menu->levelButtons[static_cast<size_t>(level)])
            menu->levelButtons[static_cast<size_t>(level)]->choose();
        else
            game_.startGame(level);
    }

    // One pick taken back, where the pick frees no tile, so the board is as before afterwards.
    void tryUndoDemo(const std::vector<ThreeTilesMatch::TileLine>& level, const std::vector<int>& plan,
                     const std::vector<Ref<Tile>>& byLine) {
        if (plan.empty() || !byLine[static_cast<size_t>(plan[0])]) return;
        // Two models of the level are compared, one with the first pick made; if the cover of
        // another tile differs between them, the demo is dropped before anything is clicked.
        ThreeTilesMatch::TileBoardModel before(level), after(level);
        after.pick(plan[0]);
        for (int i = 0; i < before.tileCount(); ++i)
            if (i != plan[0] && before.tile(i).masked != after.tile(i).masked) return;
        // This click is counted too, so a plan of 9 picks played in full after the demo adds 10 to
        // the summary.
        click(*byLine[static_cast<size_t>(plan[0])]);
        game_.tryRevert();
        engine_.runFor(1.5);
        ++summary_.undoUses;
    }

    // A click on a point of the tile that no other tile on the board covers.
    void click(Tile& tile) {
        Camera* camera = Camera::main(engine_);
        if (!camera) return;
        Vec3 world = freePoint(tile);
        Vec3 screen = camera->worldToScreenPoint(world);
        Input& input = engine_.system<Input>();
        Vec2 at{screen.x, screen.y};
        input.feed(InputEvent::mouseMove(at));
        input.feed(InputEvent::mouseDown(0, at));
        // Stepping here puts the press and the release in different frames.
        engine_.step();
        input.feed(InputEvent::mouseUp(0, at));
        engine_.runFrames(kFramesBetweenPicks);
        ++summary_.picks;
    }

    // Tries nine points, the centre first: on a tile starting at x = 1 with width 0.5 they lie at
    // x 1.25, 1.1 and 1.4. A point inside another tile's enabled collider is rejected whichever of
    // the two is on top. When all nine are shared, the tile's own position is used.
    Vec3 freePoint(const Tile& tile) const {
        const Rect own = tile.collider()->bounds();
        for (float fy : {0.5f, 0.2f, 0.8f})
            for (float fx : {0.5f, 0.2f, 0.8f}) {
                Vec2 p{own.x + own.width * fx, own.y + own.height * fy};
                bool shared = false;
                for (const Ref<Tile>& other : game_.tiles)
                    if (other && other.get() != &tile && other->collider() && other->collider()->enabled() &&
                        other->collider()->bounds().contains(p))
                        shared = true;
                if (!shared) return {p.x, p.y, 0};
            }
        Vec3 c = tile.transform().position();
        return {c.x, c.y, 0};
    }

    Engine& engine_;
    ThreeTilesMatchGameManager& game_;
    TileBotSummary& summary_;
};

}  // namespace

// Won and lost levels go out as counts, skipped ones as the list of their indices.
std::string TileBotSummary::json() const {
    nlohmann::ordered_json j{{"seed", seed},         {"levels", levels},   {"levelsWon", won.size()},
                             {"levelsLost", lost.size()}, {"levelsSkipped", skipped},
                             {"picks", picks},       {"undoUses", undoUses}, {"fightDamage", fightDamage},
                             {"errors", errors}};
    return j.dump();
}

TileBotSummary runTileBot(TileBotOptions options) {
    TileBotSummary summary;
    summary.seed = options.seed;
    // The error count is a running total, so the summary reports the difference: 3 before and 5
    // after gives 2.
    const int errorsBefore = Log::errorCount();
    options.scene.debug = true;
    Engine engine(EngineOptions{.realClock = false, .seed = options.seed});
    engine.system<Input>();
    // The lambda copies options.scene, so the debug flag has to be set before this line to reach
    // the scene.
    engine.addScene(kTileSceneName, [scene = options.scene](Engine& e) { buildTileScene(e, scene); });
    engine.loadScene(0);
    engine.runFrames(2);
    auto* game = ThreeTilesMatchGameManager::Instance;
    if (!game) {
        Log::error("the tile scene has no tile game manager");
        summary.errors = Log::errorCount() - errorsBefore;
        return summary;
    }
    TileBot bot(engine, *game, summary);
    summary.levels = game->levelCount();
    for (int level = 0; level < game->levelCount(); ++level) bot.playLevel(level);
    summary.fightDamage = game->fightDamageDealt();
    summary.errors = Log::errorCount() - errorsBefore;
    return summary;
}

}  // namespace minicade::content

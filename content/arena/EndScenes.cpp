#include "content/arena/EndScenes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/arena/ArenaHud.h"
#include "content/hud/RunOutcome.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/Engine.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/SceneLoader.h"
#include "ui/TimerUI.h"
#include "ui/UIManager.h"

namespace minicade::content {

namespace {

const Color kGold = Color::rgba8(255, 210, 122);
const Color kRed = Color::rgba8(230, 70, 70);

struct EndScreen {
    std::string title;
    Color titleColour;
    std::string message;
    // The share of the run's coins credited on the way back; a won run was credited already.
    float rewardRatio = 0;
};

// The figures of the arena run that led here, when its manager was kept across the load.
struct RunFigures {
    std::string surviveTime;
    int kills = 0, coins = 0, level = 1;
};

std::optional<RunFigures> keptRun(Engine& engine) {
    GameManager* game = RunContext::gameOf(engine);
    if (!game) return std::nullopt;
    RunFigures f;
    f.surviveTime = TimerUI::Instance ? TimerUI::Instance->text() : TimerUI::format(0);
    f.kills = game->killCount();
    f.coins = game->pesos();
    f.level = game->GetCurrentLevel();
    return f;
}

// The kept player and interface would otherwise stay on screen until they are handed back.
void hideKeptArena(Engine& engine) {
    GameManager* game = RunContext::gameOf(engine);
    if (!game) return;
    if (game->player) game->player->gameObject().transform().root().gameObject().setActive(false);
    if (game->UIManager) game->UIManager->gameObject().transform().root().gameObject().setActive(false);
}

// Through the kept manager, so it credits the coins and hands the kept objects back to be
// replaced; without one, straight to the menu.
void backToMenu(Engine& engine, float rewardRatio) {
    if (GameManager* game = RunContext::gameOf(engine)) game->BackToMainMenu(rewardRatio);
    else SceneLoader::LoadMainMenu();
}

using FigureRows = std::vector<std::pair<std::string, std::string>>;

FigureRows figureRows(const RunFigures& f) {
    return {{"生存时间", f.surviveTime},
            {"击杀", numberText(f.kills)},
            {"金币", numberText(f.coins)},
            {"等级", numberText(f.level)}};
}

void showFigures(GameObject& canvas, const FigureRows& rows) {
    float y = 60;
    for (const auto& [caption, value] : rows) {
        createText(canvas, caption + "Label", caption, 36, {-120, y}, {260, 50}, kGold);
        createText(canvas, caption, value, 40, {140, y}, {260, 50});
        y -= 60;
    }
}

GameObject& buildEndCanvas(Engine& engine, const char* name, const EndScreen& screen, const FigureRows& rows) {
    GameObject& canvas = createCanvas(engine, name);
    canvas.component<CanvasScaler>()->referenceResolution({kHudReferenceWidth, kHudReferenceHeight});
    Image& backdrop = createImage(canvas, "Backdrop", "", {}, {}, Color::rgba8(16, 18, 30));
    backdrop.gameObject().component<RectTransform>()->stretchToParent();
    createText(canvas, "Title", screen.title, 110, {0, 330}, {1200, 150}, screen.titleColour);
    createText(canvas, "Message", screen.message, 40, {0, 200}, {1400, 60});
    showFigures(canvas, rows);
    return canvas;
}

void buildEndScene(Engine& engine, const char* name, const EndScreen& screen) {
    std::optional<RunFigures> figures = keptRun(engine);
    hideKeptArena(engine);
    GameObject& canvas = buildEndCanvas(engine, name, screen, figures ? figureRows(*figures) : FigureRows{});
    float ratio = screen.rewardRatio;
    createButton(canvas, "BackToMenu", "返回主菜单", {0, -340}, {420, 100}, [ratio, at = &engine] { backToMenu(*at, ratio); });
}

// A game that is not the arena left its figures and the scene that plays it again.
void buildOutcomeScene(Engine& engine, const EndScreen& screen, const hud::RunOutcome& outcome) {
    GameObject& canvas = buildEndCanvas(engine, "GameOver", screen, outcome.rows);
    std::string again = outcome.replayScene;
    createButton(canvas, "PlayAgain", "再来一局", {-230, -340}, {420, 100}, [&engine, again] { engine.loadScene(again); });
    createButton(canvas, "BackToMenu", "返回主菜单", {230, -340}, {420, 100}, [] { SceneLoader::LoadMainMenu(); });
}

}  // namespace

void buildGameOverScene(Engine& engine) {
    const EndScreen screen{.title = "游戏结束", .titleColour = kRed, .message = "胜败乃兵家常事，再来一局吧！",
                           .rewardRatio = kDeathMenuRewardRatio};
    if (auto outcome = hud::takeRunOutcome(engine)) return buildOutcomeScene(engine, screen, *outcome);
    buildEndScene(engine, "GameOver", screen);
}

void buildWinScene(Engine& engine) {
    buildEndScene(engine, "Win", {.title = "胜利！", .titleColour = kGold, .message = "恭喜通关，本局金币已存入账户。"});
}

}  // namespace minicade::content

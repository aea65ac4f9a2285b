/*
 * Keeps two captions in step with the game and holds the step that follows a finished level. The
 * game manager is looked up afresh on every call, so each function also copes with there being
 * none.
 */
#include "content/tiles/TileHudBehaviours.h"

#include "platform/Log.h"
#include "platform/ui/TextLabel.h"
#include "tiles/ThreeTilesMatchGameManager.h"

namespace minicade::content {

using ThreeTilesMatch::ThreeTilesMatchGameManager;

void NextLevelLabel::onActivate() {
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    // Asks the same question as goOnAfterLevel, so the caption matches what the button will do.
    if (label) label->text(game && game->hasNextLevel() ? "下一关" : "返回选关");
}

void ModeSwitchLabel::refresh() {
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    // Without a game the switch reads as off.
    bool fight = game && game->mode == ThreeTilesMatchGameManager::GameMode::Fight;
    if (label) label->text(fight ? "战斗模式：开" : "战斗模式：关");
}

void ModeSwitchLabel::toggle() {
    using Mode = ThreeTilesMatchGameManager::GameMode;
    if (ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance)
        game->mode = game->mode == Mode::Fight ? Mode::Normal : Mode::Fight;
    // The caption is read back from the game, so it shows the mode actually set.
    refresh();
}

void goOnAfterLevel() {
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    if (!game) {
        Log::warning("the tile interface has no tile game to act on");
        return;
    }
    if (game->hasNextLevel()) game->nextLevel();
    else game->backToMainMenu();
}

}  // namespace minicade::content

#include "content/tiles/TileHudBehaviours.h"

#include "platform/Log.h"
#include "platform/ui/TextLabel.h"
#include "tiles/ThreeTilesMatchGameManager.h"

namespace minicade::content {

using ThreeTilesMatch::ThreeTilesMatchGameManager;

void NextLevelLabel::onActivate() {
    ThreeTilesMatchGameManager* game = ThreeTilesMatchGameManager::Instance;
    if (label) label->text(game && game->hasNextLevel() ? "下一关" : "返回选关");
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

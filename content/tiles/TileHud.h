#pragma once
// The tile scene's interface: the UI manager (named "UIManager", as the game manager expects)
// with the level menu as its start button, the back, undo, shuffle and hint buttons, the screen
// that tells that no order wins any more, the level-finished
// and death screens, the "no advert" dialog, the pause panel, the enemy's hit-point bar,
// floating texts and the audio manager.
namespace minicade {
class Engine;
class GameObject;
class UIManager;
namespace ThreeTilesMatch {
class LevelChooseMenu;
}
namespace content {

struct TileHud {
    UIManager* ui = nullptr;
    ThreeTilesMatch::LevelChooseMenu* levelMenu = nullptr;
    GameObject* enemyHpBar = nullptr;
    GameObject* noWinningOrderDialog = nullptr;
};

TileHud buildTileHud(Engine& engine);

}  // namespace content
}  // namespace minicade

/*
 * Pairs each scene name with a function that builds the scene on the engine it is given. The order
 * of the calls sets the scene indices, so new scenes belong at the end.
 */
#include "content/hub/BuildList.h"

#include "content/hub/StartScene.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/EndScenes.h"
#include "content/editor/MapEditorScene.h"
#include "content/ruler/RulerScene.h"
#include "content/inventory/InventoryScene.h"
#include "content/tap/TapScene.h"
#include "content/tiles/TileScene.h"
#include "platform/Engine.h"

namespace minicade::content {

void addBuildList(Engine& engine) {
    engine.addScene("Menu", [](Engine& e) { buildStartScene(e); });
    engine.addScene("Level", [](Engine& e) { buildArenaScene(e); });
    engine.addScene("GameOver", [](Engine& e) { buildGameOverScene(e); });
    engine.addScene("Win", [](Engine& e) { buildWinScene(e); });
    engine.addScene("Inventory", [](Engine& e) { buildInventoryScene(e); });
    // The name has to equal the scene string in hubGames; the hub leaves out, without a message, a
    // game whose name is not found.
    engine.addScene("Editor", [](Engine& e) { buildMapEditorScene(e); });
    engine.addScene(kRulerSceneName, [](Engine& e) { buildRulerScene(e); });
    engine.addScene("Tiles", [](Engine& e) { buildTileScene(e); });
    engine.addScene(kTapSceneName, [](Engine& e) { buildTapScene(e); });
}

}  // namespace minicade::content

/*
 * Each function asks the current engine for one fixed scene, so an engine must exist before the
 * call.
 */
#include "ui/SceneLoader.h"

#include "platform/Engine.h"

namespace minicade::SceneLoader {

void LoadMainMenu() { Engine::current().loadScene("Menu"); }
void LoadLevel() { Engine::current().loadScene("Level"); }
void LoadGameOver() { Engine::current().loadScene("GameOver"); }
void LoadWin() { Engine::current().loadScene("Win"); }

}  // namespace minicade::SceneLoader

#include "content/arena/EndScenes.h"

#include "platform/Engine.h"

namespace minicade::content {

void buildGameOverScene(Engine& engine) { engine.createObject("GameOver"); }
void buildWinScene(Engine& engine) { engine.createObject("Win"); }

}  // namespace minicade::content

#include "content/arena/ArenaScene.h"

#include "platform/Engine.h"

namespace minicade::content {

void buildArenaScene(Engine& engine) { engine.createObject("GameManager"); }

}  // namespace minicade::content

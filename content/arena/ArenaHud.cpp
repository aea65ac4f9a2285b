#include "content/arena/ArenaHud.h"

#include "platform/Engine.h"
#include "ui/UIManager.h"

namespace minicade::content {

UIManager& buildArenaHud(Engine& engine) { return engine.createObject("UIManager").addComponent<UIManager>(); }

}  // namespace minicade::content

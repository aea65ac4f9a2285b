#include "content/BuildList.h"

#include "content/StartScene.h"
#include "platform/Engine.h"

namespace minicade::content {

namespace {
// Stands in for a scene whose content is not built yet: one object that keeps the scene alive.
void placeholderScene(Engine& engine, const char* name) { engine.createObject(name); }
}  // namespace

void addBuildList(Engine& engine) {
    engine.addScene("Menu", [](Engine& e) { buildStartScene(e); });
    engine.addScene("Level", [](Engine& e) { placeholderScene(e, "GameManager"); });
}

}  // namespace minicade::content

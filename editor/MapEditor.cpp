#include "editor/MapEditor.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace minicade {

MapEditor* MapEditor::Instance = nullptr;

void MapEditor::onCreate() { Instance = this; }

void MapEditor::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapEditor::track(GameObject& o, const std::string& templateName) {
    mapElementsGO.emplace_back(o);
    gameObjectsHashToNameMap[o.instanceId()] = templateName;
}

void MapEditor::forget(const GameObject& o) {
    std::erase_if(mapElementsGO, [&](const Ref<GameObject>& r) { return r.get() == &o || !r; });
    gameObjectsHashToNameMap.erase(o.instanceId());
}

}  // namespace minicade

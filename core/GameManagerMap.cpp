// The game manager's part that keeps the map built with the editor: reading the map file at the
// arena start, writing it on save, and the edits (place, remove, move, undo) that keep the
// element list, the undo cache and the editor's objects paired one to one.
#include <algorithm>

#include "core/GameManager.h"
#include "core/MapEditorView.h"
#include "core/MapFile.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

namespace {

// Items whose template name holds "arrow" carry a weapon whose start delay the map keeps.
bool containsArrow(const std::string& name) { return name.find("arrow") != std::string::npos; }

Weapon* itemWeapon(GameObject& o) { return o.componentInChildren<Weapon>(true); }

const Template* buildingItemNamed(const std::vector<Template>& items, const std::string& name) {
    for (const Template& t : items)
        if (t.name == name) return &t;
    return nullptr;
}

template <class T>
void eraseAt(std::vector<T>& list, size_t i) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

void GameManager::LoadMap() {
    MapFileRead read = loadMapFile(mapFilePath());
    mapData = read.map ? std::move(*read.map) : MapData{};
    mapElementObjectIds.assign(mapData.mapElements.size(), 0);
    if (!read.map) return;
    Log::info("map loaded: {0}", toJsonText(mapData));
    for (size_t i = 0; i < mapData.mapElements.size(); ++i) {
        const MapElement& e = mapData.mapElements[i];
        const Template* t = buildingItemNamed(scene_.buildingItems, e.name);
        if (!t) {
            Log::warning("map element '{0}' matches no building item; skipped (the file keeps it)", e.name);
            continue;
        }
        GameObject& o = engine().instantiate(*t, e.position.vec());
        if (containsArrow(t->name))
            if (Weapon* w = itemWeapon(o)) w->startAttackDelay = e.delay;
        mapElementObjectIds[i] = o.instanceId();
        if (MapEditorView::instance) MapEditorView::instance->track(o, e.name);
    }
}

bool GameManager::SaveMap() {
    MapEditorView* editor = MapEditorView::instance;
    if (!editor) {
        // Without an editor there is nothing that manages the map: writing would wipe the file.
        Log::warning("no map editor in this scene; the map file is left as it is");
        return false;
    }
    cacheMapElements.clear();
    cacheMapElementsGO.clear();
    MapData saved;
    std::vector<uint64_t> ids;
    for (auto& ref : editor->placedObjects()) {
        GameObject* o = ref.get();
        if (!o) continue;
        const std::string* name = editor->templateNameOf(*o);
        MapElement e{name ? *name : o->name(),
                     MapPosition::of(o->transform().position()), 0};
        if (containsArrow(e.name))
            if (Weapon* w = itemWeapon(*o)) e.delay = w->startAttackDelay;
        saved.mapElements.push_back(e);
        ids.push_back(o->instanceId());
    }
    // Elements this build cannot place (an unknown template) are kept, not silently dropped.
    for (size_t i = 0; i < mapData.mapElements.size(); ++i)
        if (mapElementObjectIds[i] == 0) {
            saved.mapElements.push_back(mapData.mapElements[i]);
            ids.push_back(0);
        }
    mapData = std::move(saved);
    mapElementObjectIds = std::move(ids);
    const auto path = mapFilePath();
    bool written = saveMapFile(path, mapData);
    if (written) Log::info("map saved to {0}: {1}", path.string(), toJsonText(mapData));
    editor->mapSaved(path, written);
    return written;
}

GameObject* GameManager::PlaceMapObject(const Template& item, Vec3 position, float delay) {
    GameObject& o = engine().instantiate(item, position);
    MapElement e{item.name, MapPosition::of(o.transform().position()), 0};
    if (containsArrow(item.name)) {
        e.delay = delay;
        if (Weapon* w = itemWeapon(o)) w->startAttackDelay = delay;
    }
    mapData.mapElements.push_back(e);
    mapElementObjectIds.push_back(o.instanceId());
    cacheMapElements.push_back(e);
    cacheMapElementsGO.emplace_back(o);
    if (MapEditorView::instance) MapEditorView::instance->track(o, item.name);
    return &o;
}

void GameManager::RemoveMapObject(GameObject& o) {
    const uint64_t id = o.instanceId();
    for (size_t i = 0; i < mapElementObjectIds.size(); ++i)
        if (mapElementObjectIds[i] == id) {
            eraseAt(mapData.mapElements, i);
            eraseAt(mapElementObjectIds, i);
            break;
        }
    for (size_t i = 0; i < cacheMapElementsGO.size(); ++i)
        if (cacheMapElementsGO[i].get() == &o) {
            eraseAt(cacheMapElementsGO, i);
            if (i < cacheMapElements.size()) eraseAt(cacheMapElements, i);
            break;
        }
    if (MapEditorView::instance) MapEditorView::instance->forget(o);
    engine().destroy(o);
}

void GameManager::MapObjectMoved(GameObject& o) {
    const MapPosition at = MapPosition::of(o.transform().position());
    for (size_t i = 0; i < mapElementObjectIds.size(); ++i)
        if (mapElementObjectIds[i] == o.instanceId()) mapData.mapElements[i].position = at;
    for (size_t i = 0; i < cacheMapElementsGO.size() && i < cacheMapElements.size(); ++i)
        if (cacheMapElementsGO[i].get() == &o) cacheMapElements[i].position = at;
}

void GameManager::UndoMap() {
    // Objects deleted since they were placed have already left the cache.
    while (!cacheMapElementsGO.empty() && !cacheMapElementsGO.back()) {
        cacheMapElementsGO.pop_back();
        if (!cacheMapElements.empty()) cacheMapElements.pop_back();
    }
    if (cacheMapElementsGO.empty()) return;
    RemoveMapObject(*cacheMapElementsGO.back());
}

}  // namespace minicade

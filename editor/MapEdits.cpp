/*
 * Applies placing, removing, moving, undoing and saving to two pairs of parallel lists: the run's
 * mapElements with mapElementObjectIds, and the two caches of placements since the last save.
 * Entry i of a list describes the same object as entry i of its partner, so additions and erasures
 * are made in both. PlaceMapObject fills both pairs, UndoMap goes through RemoveMapObject to take
 * the newest placement out of them, and SaveMap empties the caches and rebuilds the run's pair
 * from the editor's objects.
 */
#include "editor/MapEdits.h"

#include "core/EditedMap.h"
#include "core/GameManager.h"
#include "core/MapFile.h"
#include "core/RunContext.h"
#include "core/Weapon.h"
#include "editor/MapEditor.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

namespace {

template <class T>
void eraseAt(std::vector<T>& list, size_t i) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// Each constructor sets just one of the two pointers, so engine_ is read only when there is no
// editor.
Engine& MapEdits::engine() const { return editor_ ? editor_->engine() : *engine_; }

EditedMap* MapEdits::map() const {
    GameManager* game = RunContext::gameOf(engine());
    return game ? &game->editedMap() : nullptr;
}

bool MapEdits::SaveMap() {
    if (!editor_) {
        // Without an editor there is nothing that manages the map: writing would wipe the file.
        Log::warning("no map editor in this scene; the map file is left as it is");
        return false;
    }
    EditedMap* edited = map();
    if (!edited) {
        Log::warning("the map editor has no arena run; the map file is left as it is");
        return false;
    }
    // A save ends the undo history: from here UndoMap reaches only objects placed later.
    cacheMapElements.clear();
    cacheMapElementsGO.clear();
    MapData saved;
    std::vector<uint64_t> ids;
    for (auto& ref : editor_->placedObjects()) {
        GameObject* o = ref.get();
        if (!o) continue;
        const std::string* name = editor_->templateNameOf(*o);
        // The object's own name stands in when the editor knows no template name for it.
        MapElement e{name ? *name : o->name(), MapPosition::of(o->transform().position()), 0};
        if (EditedMap::keepsDelay(e.name))
            if (Weapon* w = EditedMap::itemWeapon(*o)) e.delay = w->startAttackDelay;
        saved.mapElements.push_back(e);
        ids.push_back(o->instanceId());
    }
    // Elements this build cannot place (an unknown template) are kept, not silently dropped.
    for (size_t i = 0; i < edited->mapData.mapElements.size(); ++i)
        if (edited->mapElementObjectIds[i] == 0) {
            // Id 0 marks an element with no object behind it. With ids {7, 0, 9} only the middle
            // element is copied here; the other two return through placedObjects() above, if their
            // objects are still alive.
            saved.mapElements.push_back(edited->mapData.mapElements[i]);
            ids.push_back(0);
        }
    // Both lists are replaced together, or the new elements would be paired with the old ids.
    edited->mapData = std::move(saved);
    edited->mapElementObjectIds = std::move(ids);
    const auto path = mapFilePath();
    bool written = saveMapFile(path, edited->mapData);
    if (written) Log::info("map saved to {0}: {1}", path.string(), toJsonText(edited->mapData));
    editor_->mapSaved(path, written);
    return written;
}

GameObject* MapEdits::PlaceMapObject(const Template& item, Vec3 position, float delay) {
    EditedMap* edited = map();
    if (!edited) return nullptr;
    GameObject& o = engine().instantiate(item, position);
    // The position is read back from the created object, as SaveMap and MapObjectMoved do, rather
    // than taken from the argument.
    MapElement e{item.name, MapPosition::of(o.transform().position()), 0};
    if (EditedMap::keepsDelay(item.name)) {
        e.delay = delay;
        if (Weapon* w = EditedMap::itemWeapon(o)) w->startAttackDelay = delay;
    }
    edited->mapData.mapElements.push_back(e);
    edited->mapElementObjectIds.push_back(o.instanceId());
    cacheMapElements.push_back(e);
    cacheMapElementsGO.emplace_back(o);
    if (editor_) editor_->track(o, item.name);
    return &o;
}

void MapEdits::RemoveMapObject(GameObject& o) {
    const uint64_t id = o.instanceId();
    if (EditedMap* edited = map())
        for (size_t i = 0; i < edited->mapElementObjectIds.size(); ++i)
            if (edited->mapElementObjectIds[i] == id) {
                // Both lists lose the same index, and the search stops because the later entries
                // have moved down by one.
                eraseAt(edited->mapData.mapElements, i);
                eraseAt(edited->mapElementObjectIds, i);
                break;
            }
    for (size_t i = 0; i < cacheMapElementsGO.size(); ++i)
        if (cacheMapElementsGO[i].get() == &o) {
            eraseAt(cacheMapElementsGO, i);
            if (i < cacheMapElements.size()) eraseAt(cacheMapElements, i);
            break;
        }
    if (editor_) editor_->forget(o);
    // Destroyed last: the cache search and forget() above still need the object.
    engine().destroy(o);
}

void MapEdits::MapObjectMoved(GameObject& o) {
    const MapPosition at = MapPosition::of(o.transform().position());
    if (EditedMap* edited = map())
        for (size_t i = 0; i < edited->mapElementObjectIds.size(); ++i)
            if (edited->mapElementObjectIds[i] == o.instanceId()) edited->mapData.mapElements[i].position = at;
    for (size_t i = 0; i < cacheMapElementsGO.size() && i < cacheMapElements.size(); ++i)
        if (cacheMapElementsGO[i].get() == &o) cacheMapElements[i].position = at;
}

void MapEdits::UndoMap() {
    // Objects deleted since they were placed have already left the cache.
    while (!cacheMapElementsGO.empty() && !cacheMapElementsGO.back()) {
        cacheMapElementsGO.pop_back();
        if (!cacheMapElements.empty()) cacheMapElements.pop_back();
    }
    if (cacheMapElementsGO.empty()) return;
    // This also removes the last cache pair, so repeated calls step back one placement at a time.
    RemoveMapObject(*cacheMapElementsGO.back());
}

}  // namespace minicade

#pragma once
// The editor's changes to the arena's map: a new copy of a building item, an object taken off the
// map, an object put down somewhere else, the undo of the last placement since the last save, and
// the save. Each keeps the map's element list, the undo cache and the editor's objects paired one
// to one. The map is the run's (EditedMap, through the RunContext); without a run nothing changes.
#include <vector>

#include "core/MapData.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class EditedMap;
class Engine;
class GameObject;
class MapEditor;
struct Template;

class MapEdits {
public:
    // Edits made by `editor`, which manages the objects.
    explicit MapEdits(MapEditor& editor) : editor_(&editor) {}
    // Edits made without an editor (a script placing items in a running arena).
    explicit MapEdits(Engine& engine) : engine_(&engine) {}

    // Placed since the last save, in order: cacheMapElements[i] belongs to cacheMapElementsGO[i].
    std::vector<MapElement> cacheMapElements;
    std::vector<Ref<GameObject>> cacheMapElementsGO;

    // A new copy of `item` (delay: its weapon's start delay, for "arrow" items); null without a run.
    GameObject* PlaceMapObject(const Template& item, Vec3 position, float delay);
    void RemoveMapObject(GameObject& o);
    void MapObjectMoved(GameObject& o);
    void UndoMap();
    // Writes the objects the editor manages; false when there is no editor or the write failed.
    bool SaveMap();

private:
    Engine& engine() const;
    EditedMap* map() const;

    MapEditor* editor_ = nullptr;
    Engine* engine_ = nullptr;
};

}  // namespace minicade

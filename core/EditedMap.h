#pragma once
// The map the editor builds, as the arena keeps it between the file and the scene: the elements
// read or saved and which object stands for each. The arena's start reads the file and stands
// its items; the editor's edits (editor/MapEdits) keep the list in step with its objects.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MapData.h"

namespace minicade {

class Engine;
class GameObject;
class MapEditorView;
class Weapon;
struct Template;

class EditedMap {
public:
    MapData mapData;
    // The object each element of mapData was made from, by instance id, in the same order; 0 for an
    // element no object stands for (its template is unknown). Keeps deletes and undos in step.
    std::vector<uint64_t> mapElementObjectIds;

    // Reads the map file and stands a copy of the building item each element names; `editor`,
    // when there is one, manages each copy. A missing or unreadable file leaves the map empty.
    void load(Engine& engine, const std::vector<Template>& buildingItems, MapEditorView* editor);

    // Items whose template name holds "arrow" carry a weapon whose start delay the map keeps.
    static bool keepsDelay(const std::string& templateName);
    static Weapon* itemWeapon(GameObject& o);
};

}  // namespace minicade

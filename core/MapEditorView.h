#pragma once
// What the game manager's map part asks of the in-scene map editor: to manage each object placed
// from the map, to let go of one taken off it, the objects it manages with the building item each
// was made from (for the save), the outcome of a save, and whether Escape is the editor's this
// frame. The editor registers itself as `instance`; without one nothing manages the map.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace minicade {

class GameObject;

class MapEditorView {
public:
    inline static MapEditorView* instance = nullptr;

    virtual ~MapEditorView() = default;

    virtual void track(GameObject& o, const std::string& templateName) = 0;
    virtual void forget(const GameObject& o) = 0;
    // The managed objects in the order they were placed (entries may have gone since).
    virtual const std::vector<Ref<GameObject>>& placedObjects() const = 0;
    // The building item `o` was made from; null for an object the editor never tracked.
    virtual const std::string* templateNameOf(const GameObject& o) const = 0;
    virtual void mapSaved(const std::filesystem::path& path, bool written) = 0;
    // Escape belongs to the editor this frame (it holds or just let go of an object), not to the menu.
    virtual bool tookEscape() const = 0;
};

}  // namespace minicade

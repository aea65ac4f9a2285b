#pragma once
// What the arena asks of the editor of its map, found through the RunContext: to manage each
// object the map file stood, to save the map (the save key), and whether Escape is the editor's
// this frame. Without an editor nothing manages the map.
#include <string>

namespace minicade {

class GameObject;

class MapEditorView {
public:
    virtual ~MapEditorView() = default;

    virtual void track(GameObject& o, const std::string& templateName) = 0;
    // Writes the objects the editor manages; false when the write failed.
    virtual bool saveMap() = 0;
    // Escape belongs to the editor this frame (it holds or just let go of an object), not to the menu.
    virtual bool tookEscape() const = 0;
};

}  // namespace minicade

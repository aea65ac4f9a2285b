#include "content/editor/MapEditorScene.h"

#include "content/arena/ArenaScene.h"
#include "content/editor/MapEditorPanel.h"

namespace minicade::content {

// No waves come while the map is built: the author places props in peace.
void buildMapEditorScene(Engine& engine) {
    buildArenaForEditing(engine);
    buildMapEditorPanel(engine);
}

}  // namespace minicade::content

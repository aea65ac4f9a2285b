/*
 * Passes a click on a building button to the active map editor, with the title label's text as the
 * template name.
 */
#include "editor/ChooseBuildingButton.h"

#include "editor/MapEditor.h"
#include "platform/Log.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void ChooseBuildingButton::choose() {
    if (!MapEditor::Instance) {
        Log::warning("a building button was clicked, but the scene has no active map editor");
        return;
    }
    if (!title) return;
    MapEditor::Instance->chooseBuildingItem(title->text());
}

}  // namespace minicade

#pragma once
// One entry of the editor's building list: its icon, its title (the building item's template
// name, which a click hands to the editor) and a short description.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Image;
class TextLabel;

class ChooseBuildingButton : public Component {
public:
    Ref<Image> icon;
    Ref<TextLabel> title;
    Ref<TextLabel> description;

    // The editor takes up the item named by the title.
    void choose();
};

}  // namespace minicade

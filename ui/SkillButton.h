#pragma once
// One offer button of the level-up panel: an icon, a title and a description.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class Image;
class TextMeshLabel;

class SkillButton : public Component {
public:
    Ref<Image> icon;
    Ref<TextMeshLabel> title;
    Ref<TextMeshLabel> description;
};

}  // namespace minicade

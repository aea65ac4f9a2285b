#pragma once
// The tile game's level menu: one button per level text, four to a row. A level's button is
// enabled when it is the first level, when the level before it is among the profile's finished
// levels, or in the tile game's debug; a level whose text is rejected is shown as unavailable and never starts.
// Buttons, once enabled, stay enabled.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {
class Button;
class Image;
class TextLabel;
class TextMeshLabel;
}  // namespace minicade

namespace minicade::ThreeTilesMatch {

class LevelButton;

class LevelChooseMenu : public Component {
public:
    Template levelButton;
    std::vector<Ref<LevelButton>> levelButtons;
    Ref<GameObject> buttonsContainer;

    void updateLevelButtons();

protected:
    void onStart() override;
    void onActivate() override;

private:
    bool enabledNow(int index) const;
};

class LevelButton : public Component {
public:
    Ref<Image> icon;
    Ref<Image> bg;
    Ref<TextLabel> levelText;
    int level = 1;
    bool enabledLevel = false;
    // The level's text can be built; an unavailable level never starts.
    bool availableLevel = true;
    Ref<TextMeshLabel> description;
    Ref<GameObject> levelChooseMenu;

    void UIUpdate();
    void choose();

protected:
    void onStart() override;
};

}  // namespace minicade::ThreeTilesMatch

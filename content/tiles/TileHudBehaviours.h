#pragma once
// Small behaviours of the tile scene's screens.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {
class TextLabel;
namespace content {

// The level-finished screen's way on: "下一关" while a next level exists, else "返回选关",
// set each time the screen is shown.
class NextLevelLabel : public Component {
public:
    Ref<TextLabel> label;

protected:
    void onActivate() override;
};

// The level menu's switch of the fight mode: its label says the mode each time the menu shows.
class ModeSwitchLabel : public Component {
public:
    Ref<TextLabel> label;
    void refresh();
    void toggle();

protected:
    void onActivate() override { refresh(); }
};

// The next level, or the level menu after the last level.
void goOnAfterLevel();

}  // namespace content
}  // namespace minicade

#pragma once
// One pooled floating text: a world text that drifts by `motion` per second and hides after
// `duration` seconds of game time.
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class GameObject;
class TextLabel;

class FloatingText {
public:
    bool active = false;
    Ref<GameObject> go;
    Ref<TextLabel> text;
    Vec3 motion;
    float duration = 0;
    double lastshown = 0;

    int fontSize() const { return _fontSize; }
    // Also sets the widget's size.
    void fontSize(int size);

    void Show();
    void Hide();
    // One frame: expire, drift, and the ten-frame pop of the font size.
    void UpdateFloatingText();

private:
    int _fontSize = 10;
};

}  // namespace minicade

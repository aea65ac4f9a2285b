/*
 * Holds the state of one text: Show() stamps the game time, and UpdateFloatingText() measures the
 * age from it and hides the text once that exceeds the duration.
 */
#include "ui/FloatingText.h"

#include "platform/Engine.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void FloatingText::fontSize(int size) {
    _fontSize = size;
    if (text) text->fontSize(size);
}

void FloatingText::Show() {
    active = true;
    lastshown = Engine::current().time().time();
    if (go) go->setActive(true);
}

void FloatingText::Hide() {
    active = false;
    if (go) go->setActive(false);
}

void FloatingText::UpdateFloatingText() {
    if (!active) return;
    const Time& time = Engine::current().time();
    if (time.time() - lastshown > duration) {
        Hide();
        return;
    }
    if (go) go->transform().translate(motion * time.deltaTime());
    // A text set to size 20 grows by one each frame until it reaches 30.
    if (text && text->fontSize() < _fontSize + 10) text->fontSize(text->fontSize() + 1);
}

}  // namespace minicade

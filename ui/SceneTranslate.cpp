#include "ui/SceneTranslate.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"

namespace minicade {

void SceneTranslate::onStart() {
    if (!SCUI)
        if (GameObject* o = engine().find("SCUI")) SCUI = o->component<Canvas>();
    if (SCUI && !SCUISlider) SCUISlider = SCUI->gameObject().componentInChildren<Slider>(true);
    showCanvas(false);
}

void SceneTranslate::showCanvas(bool on) {
    if (SCUI) SCUI->gameObject().setActive(on);
}

bool SceneTranslate::ChangeToScene(const std::string& sceneName) {
    auto load = engine().loadSceneAsync(sceneName);
    if (!load) {
        showCanvas(false);
        return false;
    }
    showCanvas(true);
    if (SCUISlider) SCUISlider->value(0);
    op = std::move(load);
    op->allowSceneActivation = false;
    return true;
}

void SceneTranslate::onFrame() {
    if (op && !op->done) UpdateSlider();
}

void SceneTranslate::UpdateSlider() {
    target = op->progress >= 0.9f ? 1.f : op->progress;
    if (!SCUISlider) {  // nothing to ease: activate once the load is ready
        op->allowSceneActivation = target >= 1;
        return;
    }
    float value = SCUISlider->value();
    if (value > 0.99f) {
        SCUISlider->value(1);
        op->allowSceneActivation = true;
        return;
    }
    // The catch-up factor grows with the component's age; past 1 it would overshoot the target.
    float t = std::min(1.f, dtimer * 0.05f);
    SCUISlider->value(value + (target - value) * t);
    // Unscaled: a pause opened under the transition (the menu key still works) would otherwise
    // hold the bar, and the load, for as long as it lasts.
    dtimer += time().unscaledDeltaTime();
}

}  // namespace minicade

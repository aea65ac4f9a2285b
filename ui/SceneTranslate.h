#pragma once
// The scene transition: a canvas with a progress bar over an asynchronous load. The bar eases
// toward the load's progress (1 once the load is ready at 0.9) and the new scene activates on the
// first frame the bar is above 0.99. The bar runs on unscaled time, so a pause does not hold it.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace minicade {

class Canvas;
class Slider;

class SceneTranslate : public Component {
public:
    Ref<Canvas> SCUI;
    Ref<Slider> SCUISlider;
    float target = 0;
    float dtimer = 0;
    std::shared_ptr<SceneLoadProgress> op;

    // False (logged; the bar stays hidden) when the scene is not in the build list.
    bool ChangeToScene(const std::string& sceneName);
    void UpdateSlider();

protected:
    void onStart() override;
    void onFrame() override;

private:
    void showCanvas(bool on);
};

}  // namespace minicade

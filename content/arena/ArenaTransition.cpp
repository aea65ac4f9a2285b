#include "content/arena/ArenaTransition.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/SceneTranslate.h"

namespace minicade::content {

namespace {

// Over the HUD and its dialogs.
constexpr int kTransitionSortOrder = 2000;
const Color kGold = Color::rgba8(255, 210, 122);

GameObject& buildCanvas(Engine& engine, Ref<Slider>& bar) {
    GameObject& canvas = createCanvas(engine, "SCUI", kTransitionSortOrder);
    Image& backdrop = createImage(canvas, "Backdrop", "", {}, {}, Color{0.03f, 0.03f, 0.07f, 0.94f});
    backdrop.gameObject().component<RectTransform>()->stretchToParent();
    createText(canvas, "Caption", "正在穿越传送门……", 40, {0, 60}, {800, 60}, kGold);
    Slider& slider = createSlider(canvas, "Progress", {0, -20}, {640, 26}, 0, 1, 0);
    slider.interactable(false);  // it shows the load; the player does not move it
    bar = slider;
    return canvas;
}

}  // namespace

void attachSceneTransition(GameObject& portal) {
    Engine& engine = portal.engine();
    Ref<Slider> bar;
    GameObject& canvas = buildCanvas(engine, bar);
    auto& transition = engine.createObject("SceneTranslate", &portal).addComponent<SceneTranslate>();
    transition.SCUI = canvas.component<Canvas>();
    transition.SCUISlider = bar;
    // Hidden from the start: the transition itself starts only with its portal, which the
    // finished level shows.
    canvas.setActive(false);
}

}  // namespace minicade::content

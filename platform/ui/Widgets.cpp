/*
 * Builds widget trees from the bottom up: createRect makes the object and its rectangle,
 * createImage and createText add a graphic to it, and the composite builders combine these and
 * then add the component that drives them. Apart from createCanvas, which returns the object, each
 * public builder returns a reference to the component it is about, through which the caller can
 * adjust it or reach its object.
 */
#include "platform/ui/Widgets.h"

#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchPad.h"

namespace minicade {

namespace {
SpritePtr sprite(Engine& engine, const std::string& name) {
    return name.empty() ? nullptr : engine.system<SpriteLibrary>().get(name);
}
}  // namespace

GameObject& createCanvas(Engine& engine, std::string name, int sortOrder) {
    GameObject& o = engine.createObject(std::move(name));
    o.addComponent<Canvas>().sortOrder(sortOrder);
    o.addComponent<CanvasScaler>();
    return o;
}

RectTransform& createRect(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
    GameObject& o = parent.engine().createObject(std::move(name), &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchoredPosition(position);
    rt.sizeDelta(size);
    return rt;
}

Image& createImage(GameObject& parent, std::string name, std::string spriteName, Vec2 position, Vec2 size, Color color) {
    GameObject& o = createRect(parent, std::move(name), position, size).gameObject();
    auto& image = o.addComponent<Image>(sprite(o.engine(), spriteName));
    image.color(color);
    // Only a sprite with a border can be sliced, which keeps its edges unstretched at any size.
    // The null check covers an empty sprite name.
    if (image.sprite() && !image.sprite()->border.empty()) image.type(Image::Type::Sliced);
    return image;
}

TextLabel& createText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position, Vec2 size,
                      Color color) {
    GameObject& o = createRect(parent, std::move(name), position, size).gameObject();
    auto& label = o.addComponent<TextLabel>(std::move(text));
    label.fontSize(fontSize);
    label.color(color);
    // The pointer passes through texts; otherwise a button's label, drawn over its image, would be
    // hit in place of the button.
    label.raycastTarget(false);
    return label;
}

Button& createButton(GameObject& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                     std::function<void()> onClick) {
    Image& image = createImage(parent, std::move(name), "ui_button", position, size);
    GameObject& o = image.gameObject();
    // The font follows the height and the cast drops the fraction: a button 50 high gets 22.5, so
    // 22.
    auto& text = createText(o, "Label", std::move(label), static_cast<int>(size.y * 0.45f), {}, size,
                            Color::rgba8(40, 24, 8));
    text.gameObject().component<RectTransform>()->stretchToParent();
    auto& button = o.addComponent<Button>();
    // An empty function is not added, since calling one throws std::bad_function_call.
    if (onClick) button.onClick.addListener(std::move(onClick));
    return button;
}

Slider& createSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size, float min, float max, float value) {
    Image& background = createImage(parent, std::move(name), "ui_bar_bg", position, size);
    GameObject& o = background.gameObject();
    Image& fill = createImage(o, "Fill", "ui_bar_fill", {}, {}, Color::rgba8(90, 200, 120));
    auto* fillRect = fill.gameObject().component<RectTransform>();
    // Full height but no width: the slider moves the right anchor to the value, so at 0.3 the
    // anchors are {0, 0} and {0.3, 1}. The zero sizeDelta lets the anchors alone decide the size.
    fillRect->anchors({0, 0}, {0, 1});
    fillRect->pivot({0, 0.5f});
    fillRect->sizeDelta({0, 0});
    fill.raycastTarget(false);
    // The knob is higher than the bar, 32 for a bar of 20. It takes no pointer, nor does the fill,
    // so presses land on the background, whose object carries the slider.
    Image& knob = createImage(o, "Handle", "ui_knob", {}, {size.y * 1.6f, size.y * 1.6f});
    knob.raycastTarget(false);
    auto& slider = o.addComponent<Slider>();
    // Without this the tint would go to the background, the Graphic on the slider's own object.
    slider.targetGraphic = &knob;
    slider.fillRect = fillRect;
    slider.handleRect = knob.gameObject().component<RectTransform>();
    // The range comes before the value, which would otherwise be clamped to the default 0..1. For
    // 5, 10 and 7 the value goes from 0 to 1 (range 5..1), then 5 (range 5..10), then 7. The
    // caller has no listener yet, so it hears none of this.
    slider.minValue(min);
    slider.maxValue(max);
    slider.setValueWithoutNotify(value);
    return slider;
}

InputField& createInputField(GameObject& parent, std::string name, std::string placeholder, Vec2 position, Vec2 size) {
    Image& background = createImage(parent, std::move(name), "ui_panel", position, size);
    GameObject& o = background.gameObject();
    const int fontSize = static_cast<int>(size.y * 0.5f);
    // Created before the text, so the hint is drawn beneath it.
    auto& hint = createText(o, "Placeholder", std::move(placeholder), fontSize, {}, size, Color{1, 1, 1, 0.45f});
    auto& text = createText(o, "Text", "", fontSize, {}, size);
    // Both labels get the same alignment and rectangle, so typed text appears exactly where the
    // hint was.
    for (TextLabel* t : {&hint, &text}) {
        t->alignment(TextAlignment::MiddleLeft);
        auto* rt = t->gameObject().component<RectTransform>();
        rt->stretchToParent();
        // On a stretched rectangle sizeDelta is the difference from the parent's size: a field 40
        // high gets labels 20 units narrower than itself.
        rt->sizeDelta({-size.y * 0.5f, 0});
    }
    auto& field = o.addComponent<InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

TouchPad& createTouchPad(GameObject& canvas, const std::vector<std::string>& buttons) {
    RectTransform& root = createRect(canvas, "TouchPad", {}, {});
    // The pad covers its canvas, so the corner anchors used below are the canvas's corners.
    root.stretchToParent();
    GameObject& pad = root.gameObject();
    Image& ring = createImage(pad, "Joystick", "ui_joystick", {200, 200}, {240, 240});
    auto* ringRect = ring.gameObject().component<RectTransform>();
    ringRect->anchors({0, 0}, {0, 0});
    Image& knob = createImage(ring.gameObject(), "Knob", "ui_knob", {}, {100, 100}, Color{1, 1, 1, 0.8f});
    // Lets a touch on the knob through to the ring, which carries the joystick component.
    knob.raycastTarget(false);
    auto& stick = ring.gameObject().addComponent<OnScreenJoystick>();
    stick.knob = knob.gameObject().component<RectTransform>();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Offsets from the lower-right corner, in a zigzag: {-150, 150}, {-190, 320}, {-150, 490}.
        // The 170 step leaves 30 units between buttons 140 high.
        Vec2 at{-150.f - 40.f * static_cast<float>(i % 2), 150.f + 170.f * static_cast<float>(i)};
        // The object's name is what TouchPad::button() searches for; of two equal names it returns
        // only the first it finds.
        Image& b = createImage(pad, buttons[i], "ui_knob", at, {140, 140}, Color{1, 1, 1, 0.6f});
        b.gameObject().component<RectTransform>()->anchors({1, 0}, {1, 0});
        createText(b.gameObject(), "Label", buttons[i], 30, {}, {140, 140}, Color::rgba8(30, 30, 40));
        b.gameObject().addComponent<OnScreenButton>();
    }
    return pad.addComponent<TouchPad>();
}

}  // namespace minicade

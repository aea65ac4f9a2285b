#pragma once
// Builders of common widget trees with the default UI pieces, for scenes made in code. Positions
// and sizes are canvas units; each widget is anchored at the centre of its parent unless said.
// The pieces are the sprite library's "ui_panel", "ui_button", "ui_bar_bg", "ui_bar_fill",
// "ui_knob" and "ui_joystick": the game's art supplies them (a library without them draws the
// magenta stand-in).
#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace minicade {

class Engine;
class GameObject;
class RectTransform;
class Image;
class TextLabel;
class Button;
class Slider;
class InputField;
class TouchPad;

// A screen-space canvas scaled from a 1280 × 720 reference.
GameObject& createCanvas(Engine& engine, std::string name, int sortOrder = 0);
// A child object with a RectTransform at `position` of size `size`.
RectTransform& createRect(GameObject& parent, std::string name, Vec2 position, Vec2 size);
Image& createImage(GameObject& parent, std::string name, std::string spriteName, Vec2 position, Vec2 size,
                   Color color = Color::white());
TextLabel& createText(GameObject& parent, std::string name, std::string text, int fontSize, Vec2 position, Vec2 size,
                      Color color = Color::white());
// A sliced button with a centred label (the label is its first child).
Button& createButton(GameObject& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                     std::function<void()> onClick = {});
// A bar with a fill that follows the value, and a knob.
Slider& createSlider(GameObject& parent, std::string name, Vec2 position, Vec2 size, float min, float max, float value);
InputField& createInputField(GameObject& parent, std::string name, std::string placeholder, Vec2 position, Vec2 size);
// A joystick in the lower-left corner and the named buttons up the lower-right one.
TouchPad& createTouchPad(GameObject& canvas, const std::vector<std::string>& buttons);

}  // namespace minicade

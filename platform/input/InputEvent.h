#pragma once
// One raw input event, as the window backend or an input script delivers it.
//
// Positions are screen pixels with the origin at the BOTTOM LEFT of the screen (the window backend
// flips its y). `wheel` is in scroll-axis units: one notch of a mouse wheel is 0.1, up positive.
// Mouse buttons: 0 left, 1 right, 2 middle.
#include "platform/Math.h"
#include "platform/input/Key.h"

namespace minicade {

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, TouchDown, TouchMove, TouchUp };
    Type type = Type::KeyDown;
    Key key{};
    int button = 0;
    Vec2 position{};
    float wheel = 0;
    int finger = 0;

    bool operator==(const InputEvent&) const = default;

    static InputEvent keyDown(Key k) { return {.type = Type::KeyDown, .key = k}; }
    static InputEvent keyUp(Key k) { return {.type = Type::KeyUp, .key = k}; }
    static InputEvent mouseMove(Vec2 p) { return {.type = Type::MouseMove, .position = p}; }
    static InputEvent mouseDown(int b, Vec2 p) { return {.type = Type::MouseDown, .button = b, .position = p}; }
    static InputEvent mouseUp(int b, Vec2 p) { return {.type = Type::MouseUp, .button = b, .position = p}; }
    static InputEvent scroll(float w) { return {.type = Type::Wheel, .wheel = w}; }
    static InputEvent touchDown(int f, Vec2 p) { return {.type = Type::TouchDown, .position = p, .finger = f}; }
    static InputEvent touchMove(int f, Vec2 p) { return {.type = Type::TouchMove, .position = p, .finger = f}; }
    static InputEvent touchUp(int f, Vec2 p) { return {.type = Type::TouchUp, .position = p, .finger = f}; }
};

}  // namespace minicade

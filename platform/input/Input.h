#pragma once
// The engine's input state: keys, the raw axes, mouse, touches and the screen size.
//
// Events are queued by feed() (from the window backend, an input script, or a test) and take
// effect together at the start of a frame, so every component sees the same state for the whole
// frame: keyDown is true in the one frame in which the key went down, keyUp in the one in which it
// was released, key while it is held. A key pressed and released before the same frame shows down
// and up in that frame and is not held afterwards.
//
// On the desktop the left mouse button also plays touch 0 (`simulateTouchWithMouse`, on by
// default), so code written for touches works with a mouse and scripted mouse clicks.
#include <bitset>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace minicade {

class Engine;
class Input;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// Told about every event fed to an Input, with the frame in which it takes effect.
class InputListener {
public:
    virtual ~InputListener();
    virtual void inputFed(int64_t frame, const InputEvent& event) = 0;

private:
    friend class Input;
    Input* source_ = nullptr;
};

class Input : public EngineSystem {
public:
    static constexpr int kMouseButtons = 5;

    explicit Input(Engine& engine);
    ~Input() override;

    void feed(const InputEvent& event);
    // Text typed on the keyboard (UTF-8), for input fields; collected like events.
    void feedText(std::string_view utf8);

    // --- keys
    bool key(Key k) const;
    bool keyDown(Key k) const;
    bool keyUp(Key k) const;
    // Held, or went down this frame: a tap shorter than a frame (scripted input, a fast finger)
    // counts too, so a combination such as Ctrl+S tapped within one frame reads as together.
    bool keyHeldOrTapped(Key k) const { return key(k) || keyDown(k); }
    bool anyKey() const;
    // A key or a mouse button went down this frame.
    bool anyKeyDown() const;
    // Text typed since the previous frame.
    const std::string& inputString() const { return typed_; }

    // "Horizontal" (Left/A -1, Right/D +1), "Vertical" (Down/S -1, Up/W +1): -1, 0 or 1, and 0 when
    // both directions are held. "Mouse ScrollWheel": the wheel movement of this frame. An unknown
    // axis name reads 0 and is logged once.
    float axisRaw(std::string_view name) const;
    // The same values: the keyboard axes are not smoothed.
    float axis(std::string_view name) const { return axisRaw(name); }

    // --- mouse
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    float mouseScrollDelta() const { return wheel_; }

    // --- touches, in the order they began
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An empty Touch (finger -1) for an index out of range.
    Touch touch(int index) const;
    bool simulateTouchWithMouse() const { return simulateTouchWithMouse_; }
    void simulateTouchWithMouse(bool on) { simulateTouchWithMouse_ = on; }

    // --- screen, in pixels; set by the window backend
    Vec2 screenSize() const { return screenSize_; }
    void screenSize(Vec2 pixels);

    // Listeners are unlinked automatically when either side goes away.
    void addListener(InputListener& listener);
    void removeListener(InputListener& listener);

    // Applies the queued events; called by the engine at the start of every frame.
    void frameStart() override;

    // The frame in which an event fed now takes effect.
    int64_t effectFrame() const;

private:
    void beginFrame();
    void apply(const InputEvent& e);
    void applyMouseButton(int button, bool down, Vec2 position);
    void touchBegan(int finger, Vec2 position);
    void touchMoved(int finger, Vec2 position);
    void touchEnded(int finger, Vec2 position);
    Touch* findTouch(int finger);

    Engine& engine_;
    std::vector<InputEvent> queue_;
    std::string queuedText_, typed_;
    std::bitset<kKeyCount> held_, down_, up_;
    bool mouseHeld_[kMouseButtons] = {}, mouseDown_[kMouseButtons] = {}, mouseUp_[kMouseButtons] = {};
    Vec2 mousePosition_{};
    float wheel_ = 0;
    std::vector<Touch> touches_;
    bool simulateTouchWithMouse_ = true;
    Vec2 screenSize_{1280, 720};
    int64_t appliedFrame_ = -1;
    std::vector<InputListener*> listeners_;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace minicade

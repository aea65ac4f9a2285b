/*
 * Turns queued input events into per-frame state. feed only queues an event and tells the
 * listeners; frameStart clears the previous frame's one-frame flags and then applies the queue in
 * order, so queries give stable answers between two calls of it. Held keys, held buttons and
 * unfinished touches carry over from frame to frame. Mouse buttons given as keys share the button
 * state, and the left button can drive touch 0 as well.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

InputListener::~InputListener() {
    // Leaves the source's list, which holds plain pointers; the Input's own destructor clears
    // source_ in the other direction, so either side may go first.
    if (source_) source_->removeListener(*this);
}

// Counting the current frame as already applied makes events fed before the first frameStart
// belong to the next frame.
Input::Input(Engine& engine) : engine_(engine), appliedFrame_(engine.time().frameCount()) {}

Input::~Input() {
    for (InputListener* l : listeners_) l->source_ = nullptr;
}

void Input::addListener(InputListener& listener) {
    // A listener is linked to one Input at most and listed there once, so adding it again changes
    // nothing and adding it elsewhere moves it.
    if (listener.source_ == this) return;
    if (listener.source_) listener.source_->removeListener(listener);
    listener.source_ = this;
    listeners_.push_back(&listener);
}

void Input::removeListener(InputListener& listener) {
    std::erase(listeners_, &listener);
    if (listener.source_ == this) listener.source_ = nullptr;
}

int64_t Input::effectFrame() const {
    int64_t now = engine_.time().frameCount();
    // If the queue was already applied in this frame the event waits for the next: applied 7 at
    // frame 7 gives 8. If the count has moved on but frameStart has not run, applied 7 at frame 8
    // also gives 8. The result is at least 1.
    return appliedFrame_ >= now ? now + 1 : std::max<int64_t>(now, 1);
}

void Input::feed(const InputEvent& event) {
    queue_.push_back(event);
    if (listeners_.empty()) return;
    int64_t frame = effectFrame();
    // Callbacks may add or remove listeners, so the loop walks a copy. The search in the real list
    // skips those removed by an earlier callback, and one added meanwhile first hears the next
    // event.
    auto listeners = listeners_;
    for (InputListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->inputFed(frame, event);
}

void Input::feedText(std::string_view utf8) { queuedText_ += utf8; }

void Input::screenSize(Vec2 pixels) {
    // The negated test also refuses NaN. A height of at least 1 keeps the division in
    // Camera::aspect valid.
    if (!(pixels.x >= 1 && pixels.y >= 1)) {
        Log::warning("screen size {0} x {1} ignored", pixels.x, pixels.y);
        return;
    }
    screenSize_ = pixels;
}

void Input::frameStart() {
    appliedFrame_ = engine_.time().frameCount();
    // Must come before the events are applied, or it would wipe the down and up flags they set.
    beginFrame();
    // Events fed by the appliers below (none today) would wait for the next frame.
    auto events = std::move(queue_);
    queue_.clear();
    for (const InputEvent& e : events) apply(e);
}

void Input::beginFrame() {
    down_.reset();
    up_.reset();
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    wheel_ = 0;
    typed_ = std::move(queuedText_);
    // A moved-from string has unspecified contents, so it is emptied to keep text from showing up
    // in two frames.
    queuedText_.clear();
    // An ended touch stays readable for the frame in which it ended and is dropped here. The
    // others count as stationary until an event of this frame moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    const int k = static_cast<int>(e.key);
    const bool validKey = k > 0 && k < kKeyCount;
    // A mouse button arriving as a key carries no position of its own here, so the last known one
    // is used. key, keyDown and keyUp redirect in the same way.
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && mouseButtonOf(e.key) >= 0) {
        applyMouseButton(mouseButtonOf(e.key), e.type == T::KeyDown, mousePosition_);
        return;
    }
    switch (e.type) {
        case T::KeyDown:
            if (!validKey) break;
            // Repeated down events for a held key set no new down flag. Down, up, down within one
            // frame leaves the key down, up and held together.
            if (!held_[static_cast<size_t>(k)]) down_.set(static_cast<size_t>(k));
            held_.set(static_cast<size_t>(k));
            break;
        case T::KeyUp:
            if (!validKey) break;
            // A release without a known press is ignored.
            if (held_[static_cast<size_t>(k)] || down_[static_cast<size_t>(k)]) up_.set(static_cast<size_t>(k));
            held_.reset(static_cast<size_t>(k));
            break;
        case T::MouseMove:
            mousePosition_ = e.position;
            if (simulateTouchWithMouse_ && mouseHeld_[0]) touchMoved(0, e.position);
            break;
        case T::MouseDown: applyMouseButton(e.button, true, e.position); break;
        case T::MouseUp: applyMouseButton(e.button, false, e.position); break;
        case T::Wheel: wheel_ += e.wheel; break;
        case T::TouchDown: touchBegan(e.finger, e.position); break;
        case T::TouchMove: touchMoved(e.finger, e.position); break;
        case T::TouchUp: touchEnded(e.finger, e.position); break;
    }
}

void Input::applyMouseButton(int button, bool down, Vec2 position) {
    // The position is taken even from a button number that is out of range.
    mousePosition_ = position;
    if (button < 0 || button >= kMouseButtons) return;
    auto b = static_cast<size_t>(button);
    if (down) {
        if (!mouseHeld_[b]) mouseDown_[b] = true;
        mouseHeld_[b] = true;
    } else {
        if (mouseHeld_[b] || mouseDown_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = false;
    }
    if (button == 0 && simulateTouchWithMouse_) {
        if (down) touchBegan(0, position);
        else touchEnded(0, position);
    }
}

Touch* Input::findTouch(int finger) {
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void Input::touchBegan(int finger, Vec2 position) {
    // Each finger has at most one entry. A finger that lifts and lands again in the same frame
    // overwrites its ended touch in place, so that frame shows only the new one.
    if (Touch* t = findTouch(finger)) {
        *t = {finger, position, {}, TouchPhase::Began};
        return;
    }
    touches_.push_back({finger, position, {}, TouchPhase::Began});
}

void Input::touchMoved(int finger, Vec2 position) {
    Touch* t = findTouch(finger);
    // A move for a finger that is not down starts a touch there, so a missed down event does not
    // lose the gesture.
    if (!t || t->phase == TouchPhase::Ended) {
        touchBegan(finger, position);
        return;
    }
    // Several moves in one frame add up: x from 10 to 14 to 20 gives a delta of 4 + 6 = 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // Began is kept for its whole first frame, so code waiting for the start of a touch still sees
    // it when the finger moves at once.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int finger, Vec2 position) {
    Touch* t = findTouch(finger);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // Replaces any earlier phase, so a touch that begins and ends within one frame reads as Ended.
    t->phase = TouchPhase::Ended;
}

bool Input::key(Key k) const {
    if (mouseButtonOf(k) >= 0) return mouseButton(mouseButtonOf(k));
    int i = static_cast<int>(k);
    // The range test comes first because the bitset's index operator does no checking; value 0
    // reads as not held.
    return i > 0 && i < kKeyCount && held_[static_cast<size_t>(i)];
}

bool Input::keyDown(Key k) const {
    if (mouseButtonOf(k) >= 0) return mouseButtonDown(mouseButtonOf(k));
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount && down_[static_cast<size_t>(i)];
}

bool Input::keyUp(Key k) const {
    if (mouseButtonOf(k) >= 0) return mouseButtonUp(mouseButtonOf(k));
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCount && up_[static_cast<size_t>(i)];
}

bool Input::anyKey() const {
    return held_.any() || std::any_of(std::begin(mouseHeld_), std::end(mouseHeld_), [](bool b) { return b; });
}

bool Input::anyKeyDown() const {
    return down_.any() || std::any_of(std::begin(mouseDown_), std::end(mouseDown_), [](bool b) { return b; });
}

float Input::axisRaw(std::string_view name) const {
    auto direction = [this](Key negA, Key negB, Key posA, Key posB) {
        float v = 0;
        // Two keys for the same side count once, so the sum stays within -1 to 1: Left with A
        // gives -1, Left with D gives 0.
        if (key(posA) || key(posB)) v += 1;
        if (key(negA) || key(negB)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return direction(Key::Left, Key::A, Key::Right, Key::D);
    if (name == "Vertical") return direction(Key::Down, Key::S, Key::Up, Key::W);
    if (name == "Mouse ScrollWheel") return wheel_;
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name. The set is mutable so that this const query can record it.
    if (unknownAxes_.insert(std::string(name)).second) Log::error("input axis '{0}' is not set up", name);
    return 0;
}

bool Input::mouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<size_t>(button)];
}

bool Input::mouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown_[static_cast<size_t>(button)];
}

bool Input::mouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp_[static_cast<size_t>(button)];
}

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {-1, {}, {}, TouchPhase::Ended};
    return touches_[static_cast<size_t>(index)];
}

}  // namespace minicade

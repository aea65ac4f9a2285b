/*
 * Handles one SDL event at a time, feeding the engine's Input system or quitting the engine. Key
 * codes pass through keyFor, pointer positions through toGame and finger ids through fingerNumber.
 * The finger table is the one state kept between events, so each lift must be passed on or its
 * number stays taken.
 */
#include "platform/sdl/EventTranslator.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"

namespace minicade::window {

// Letters, digits and F1 to F12 are mapped by offset, so Key must list each of these groups
// without gaps and in SDL's order: SDLK_c lies 2 past SDLK_a and becomes Key::A + 2.
Key EventTranslator::keyFor(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

// Nothing is clamped, so a point in the bars comes out negative or past the area's size. With 2
// pixels per point and an area 720 high at the top, y = 100 is 200 from the top and 520 from the
// bottom.
Vec2 EventTranslator::toGame(float x, float y, const GameArea& area) const {
    float px = x * area.pixelsPerPoint - static_cast<float>(area.pixels.x);
    float py = y * area.pixelsPerPoint - static_cast<float>(area.pixels.y);
    return {px, static_cast<float>(area.pixels.h) - py};
}

// A new finger takes the lowest free number and keeps it until it lifts: with 1 and 2 down,
// lifting 1 lets the next finger be 1 while 2 stays 2.
int EventTranslator::fingerNumber(SDL_FingerID id, bool lifting) {
    auto it = fingers_.find(id);
    int number = 1;
    if (it != fingers_.end()) {
        number = it->second;
    } else {
        auto taken = [&](int n) {
            return std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; });
        };
        while (taken(number)) ++number;
        fingers_[id] = number;
    }
    if (lifting) fingers_.erase(id);
    return number;
}

bool EventTranslator::translate(const SDL_Event& e, const GameArea& area) {
    Input& input = engine_.system<Input>();
    switch (e.type) {
        case SDL_QUIT: engine_.quit(); return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key count as handled but feed nothing, so one press gives one
            // keyDown.
            if (e.key.repeat) return true;
            Key k = keyFor(e.key.keysym.sym);
            if (k == Key::None) return true;
            input.feed(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
            return true;
        }
        case SDL_TEXTINPUT: input.feedText(e.text.text); return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // touches come as fingers
            input.feed(InputEvent::mouseMove(toGame(float(e.motion.x), float(e.motion.y), area)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // SDL counts left 1, middle 2, right 3; here right is 1 and middle 2, and further
            // buttons drop by one, so 4 becomes 3.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
            Vec2 at = toGame(float(e.button.x), float(e.button.y), area);
            input.feed(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(b, at) : InputEvent::mouseUp(b, at));
            return true;
        }
        case SDL_MOUSEWHEEL: input.feed(InputEvent::scroll(e.wheel.preciseY * 0.1f)); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they become points first:
            // 0.5 of 1280 is 640.
            Vec2 at = toGame(e.tfinger.x * float(area.windowWidth), e.tfinger.y * float(area.windowHeight), area);
            int finger = fingerNumber(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            input.feed(e.type == SDL_FINGERDOWN   ? InputEvent::touchDown(finger, at)
                       : e.type == SDL_FINGERUP   ? InputEvent::touchUp(finger, at)
                                                  : InputEvent::touchMove(finger, at));
            return true;
        }
        default: return false;
    }
}

}  // namespace minicade::window

/*
 * Turns walking directions, taps and clicks into input events, remembering the held direction and
 * the one pending press so that later calls know what to release.
 */
#include "content/bot/BotHands.h"

#include "platform/input/Input.h"

namespace minicade::content {

void BotHands::hold(Key key, bool down) { input_.feed(down ? InputEvent::keyDown(key) : InputEvent::keyUp(key)); }

void BotHands::walk(Vec2i direction) {
    if (direction == walking_) return;
    // Only the keys that change are fed, so a recording holds one line per change.
    auto axis = [this](int from, int to, Key negative, Key positive) {
        if (from == to) return;
        // Releases come before presses: going from -1 to 1 lets the negative key up, then puts the
        // positive one down.
        if (from < 0) hold(negative, false);
        if (from > 0) hold(positive, false);
        if (to < 0) hold(negative, true);
        if (to > 0) hold(positive, true);
    };
    axis(walking_.x, direction.x, Key::A, Key::D);
    axis(walking_.y, direction.y, Key::S, Key::W);
    walking_ = direction;
}

void BotHands::tap(Key key) {
    // A request made during a pending press is dropped, not queued.
    if (busy()) return;
    hold(key, true);
    pending_ = Press{key, {}};
}

void BotHands::click(Vec2 screenPoint) {
    if (busy()) return;
    input_.feed(InputEvent::mouseMove(screenPoint));
    input_.feed(InputEvent::mouseDown(0, screenPoint));
    pending_ = Press{std::nullopt, screenPoint};
}

bool BotHands::finishPress() {
    if (!pending_) return false;
    if (pending_->key) hold(*pending_->key, false);
    else input_.feed(InputEvent::mouseUp(0, pending_->point));
    // From here busy() is false, so a new press can start even though this call returns true.
    pending_.reset();
    return true;
}

}  // namespace minicade::content

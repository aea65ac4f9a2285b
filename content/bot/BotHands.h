#pragma once
// The arena bot's hands on the controls: the movement keys it holds, a key it taps and the mouse
// it moves and clicks, all fed into the engine's Input like a player's, so an input recording of
// a bot run replays it. A tap or a click goes down in one frame and up in the next; at most one
// of them is under way at a time.
#include <optional>

#include "platform/Math.h"
#include "platform/input/Key.h"

namespace minicade {
class Input;
}

namespace minicade::content {

class BotHands {
public:
    explicit BotHands(Input& input) : input_(input) {}

    // Holds the keys of one of the eight directions (each axis -1, 0 or 1), releasing the others.
    void walk(Vec2i direction);
    void tap(Key key);
    // A left click at a screen point (pixels, origin bottom left).
    void click(Vec2 screenPoint);
    // Releases whatever a tap or click pressed in the frame before. True while busy doing so.
    bool finishPress();
    bool busy() const { return pending_.has_value(); }
    Vec2i walking() const { return walking_; }

private:
    void hold(Key key, bool down);

    struct Press {
        std::optional<Key> key;
        Vec2 point{};
    };
    Input& input_;
    Vec2i walking_{};
    std::optional<Press> pending_;
};

}  // namespace minicade::content

#pragma once
// Turns SDL's events into the engine's input: keys, the mouse (window points to game pixels,
// letterbox removed, y flipped to the bottom-left origin), wheel, touches (fingers numbered from
// 1, since the Input system plays touch 0 with the mouse), typed text; closing the window quits.
#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/Math.h"
#include "platform/input/Key.h"

namespace minicade {
class Engine;
}

namespace minicade::window {

// Where the game's picture sits in the window, for mapping pointer positions.
struct GameArea {
    SDL_Rect pixels{0, 0, 1280, 720};  // in output pixels
    float pixelsPerPoint = 1;          // output pixels per window point (high-DPI displays)
    int windowWidth = 1280, windowHeight = 720;  // in points
};

class EventTranslator {
public:
    explicit EventTranslator(Engine& engine) : engine_(engine) {}
    // Returns false for events it does not handle (window events are the loop's).
    bool translate(const SDL_Event& e, const GameArea& area);

    static Key keyFor(SDL_Keycode key);

private:
    Vec2 toGame(float windowX, float windowY, const GameArea& area) const;
    int fingerNumber(SDL_FingerID id, bool lifting);

    Engine& engine_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace minicade::window

#pragma once
// Plays an input script into the Input system: each event is fed just before the frame it names
// (at the end of the frame before), so it takes effect in exactly that frame. Events for frames
// already past are fed at once and take effect in the next frame.
#include <cstdint>
#include <string_view>

#include "platform/EngineSystem.h"
#include "platform/input/InputScript.h"

namespace minicade {

class Engine;

class InputScriptPlayer : public EngineSystem {
public:
    explicit InputScriptPlayer(Engine& engine) : engine_(engine) {}

    // Replaces what was playing. `frameOffset` is added to every frame of the script.
    void play(InputScript script, int64_t frameOffset = 0);
    // Parses and plays; a bad script is logged line by line and nothing of it is played.
    bool play(std::string_view text, int64_t frameOffset = 0);
    void stop();
    bool finished() const { return next_ >= script_.size(); }

    void frameEnd() override { feedDue(); }

private:
    void feedDue();

    Engine& engine_;
    InputScript script_;
    size_t next_ = 0;
    int64_t offset_ = 0;
};

}  // namespace minicade

#pragma once
// Records every event fed to the Input system, stamped with the frame in which it takes effect, as
// an input script; played back by InputScriptPlayer it reproduces the same frames. Records from the
// moment it is created until stopped.
#include <string>

#include "platform/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace minicade {

class Engine;

class InputRecorder : public EngineSystem, public InputListener {
public:
    explicit InputRecorder(Engine& engine);

    void start() { recording_ = true; }
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }
    void clear() { script_ = {}; }

    const InputScript& script() const { return script_; }
    std::string toText() const { return script_.toText(); }

    void inputFed(int64_t frame, const InputEvent& event) override;

private:
    InputScript script_;
    bool recording_ = true;
};

}  // namespace minicade

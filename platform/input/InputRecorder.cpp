/*
 * Registers with the Input system on construction and appends each event it is told of to a script
 * while recording is on.
 */
#include "platform/input/InputRecorder.h"

#include "platform/Engine.h"

namespace minicade {

InputRecorder::InputRecorder(Engine& engine) { engine.system<Input>().addListener(*this); }

void InputRecorder::inputFed(int64_t frame, const InputEvent& event) {
    if (recording_) script_.add(frame, event);
}

}  // namespace minicade

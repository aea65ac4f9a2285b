/*
 * Ends the application on the frame Escape goes down; on other frames it returns at once.
 */
#include "ui/Quit.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

namespace minicade {

void Quit::onFrame() {
    if (!engine().system<Input>().keyDown(Key::Escape)) return;
    Log::info("Quit: Escape pressed, the application quits");
    engine().quit();
}

}  // namespace minicade

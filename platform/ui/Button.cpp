/*
 * Runs the onClick listeners for a click while the button is interactive.
 */
#include "platform/ui/Button.h"

namespace minicade {

void Button::click() {
    if (isInteractive()) onClick.invoke();
}

}  // namespace minicade

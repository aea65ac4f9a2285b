#include "app/Commands.h"
#include "platform/Log.h"

namespace minicade::app {

// Until the window backend exists the game runs headless.
int runWindow(const RunOptions& options) {
    Log::info("no window backend in this build; running headless");
    return runHeadless(options);
}

}  // namespace minicade::app

// `minicade play inventory`: the inventory screen in the window, played with the mouse.
#include "app/PlayArguments.h"
#include "content/hub/BuildList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/sdl/Window.h"
#include "platform/services/Files.h"

namespace minicade::app {

// Ends with code 2 before any engine is built when --headless was given or there is no display;
// otherwise it runs a real-clock engine, seeded from --seed, and returns what the window loop
// returns.
int playInventory(const PlayArguments& a) {
    if (a.headless || !window::displayAvailable()) {
        Log::error("play inventory: the inventory is played with the mouse in a window; there is no display "
                   "(DISPLAY, WAYLAND_DISPLAY) or --headless was given. `minicade items check` reads the catalogues.");
        return 2;
    }
    Engine engine(EngineOptions{.realClock = true, .seed = a.seed});
    window::loadAssetOverrides(engine, assetFolder());
    engine.system<Input>();
    content::addBuildList(engine);
    // The scene is asked for by name, so the build list is added first; a failed load ends here,
    // before the window loop.
    if (!engine.loadScene("Inventory")) return 2;
    return window::run(engine);
}

}  // namespace minicade::app

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "content/BuildList.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade::app {

int runHeadless(const RunOptions& opt) {
    Engine engine(EngineOptions{.realClock = false, .seed = opt.seed});
    content::addBuildList(engine);
    engine.loadScene(0);
    engine.runFor(opt.seconds);
    nlohmann::ordered_json summary;
    summary["seed"] = opt.seed;
    summary["scene"] = engine.activeScene().name();
    summary["gameTime"] = engine.time().time();
    summary["frames"] = engine.time().frameCount();
    summary["objects"] = engine.objectCount();
    summary["errors"] = Log::errorCount();
    std::printf("%s\n", summary.dump().c_str());
    return 0;
}

}  // namespace minicade::app

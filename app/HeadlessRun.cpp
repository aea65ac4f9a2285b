// `minicade --headless`: the arena with the bot at the controls, on the virtual clock, and the
// run's summary as one JSON line.
#include <cstdio>

#include "app/Commands.h"
#include "content/bot/ArenaRun.h"
#include "content/hub/BuildList.h"

namespace minicade::app {

int runHeadless(const RunOptions& opt) {
    content::ArenaRunOptions run;
    run.addScenes = content::addBuildList;
    run.seconds = opt.seconds;
    run.seed = opt.seed;
    run.bot = true;
    content::ArenaRunOutcome outcome = content::runArena(run);
    std::printf("%s\n", outcome.summary.c_str());
    return outcome.exitCode;
}

}  // namespace minicade::app

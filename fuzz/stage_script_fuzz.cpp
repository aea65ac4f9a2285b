// The enemies' stage command scripts ("command,seconds" per line): every kept command has a
// finite duration of at least 0 and no line break in it.
#include <cmath>

#include "FuzzInput.h"
#include "enemies/EnemyStageScript.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    for (const main::StageCommand& c : main::parseStageScript(fuzz::text(data, size))) {
        fuzz::require(std::isfinite(c.duration) && c.duration >= 0, "a stage command's duration");
        fuzz::require(c.command.find('\n') == std::string::npos, "a line break inside a stage command");
    }
    return 0;
}

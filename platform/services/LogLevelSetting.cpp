/*
 * Turns the text of log.level into the logger's minimum level.
 */
#include "platform/services/LogLevelSetting.h"

#include <string>

#include "platform/Log.h"
#include "platform/services/Settings.h"

namespace minicade {

void applyLogLevelSetting() {
    const std::string value = Settings::get("log.level");
    std::optional<LogLevel> level = parseLogLevel(value);
    if (!level) {
        // The level is set before the warning is logged, so a stricter earlier level cannot
        // swallow it.
        Log::minimumLevel(LogLevel::Info);
        Log::warning("settings: log.level '{0}' is not debug, info, warning or error; info is used", value.substr(0, 40));
        return;
    }
    Log::minimumLevel(*level);
}

}  // namespace minicade

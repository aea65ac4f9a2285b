#pragma once
// The setting "log.level": the least important log lines a run writes (debug, info, warning or
// error; errors are written whatever it says). Read once the settings are in place.

namespace minicade {

// Sets the logger's minimum level from the setting; an unknown value is reported and the default
// (info: debug traces dropped, everything else kept) is used.
void applyLogLevelSetting();

}  // namespace minicade

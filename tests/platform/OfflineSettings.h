#pragma once
// The settings of a test that plays the game's scenes offline: fresh ones with the game server at
// a closed port, so every report fails at once and nothing leaves the machine; fresh again after.
#include "platform/services/Settings.h"

namespace minicade::testsupport {

struct OfflineSettings {
    OfflineSettings() {
        Settings::reset();
        Settings::set("server", "http://127.0.0.1:1");
    }
    ~OfflineSettings() { Settings::reset(); }
    OfflineSettings(const OfflineSettings&) = delete;
    OfflineSettings& operator=(const OfflineSettings&) = delete;
};

}  // namespace minicade::testsupport

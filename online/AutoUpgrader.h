#pragma once
// The version checker of the start menu: registers the device with the game server, asks it for
// the latest version of this store platform's build and, when that sorts after the installed
// version, raises newVersionDetected. startUpdate opens the download address of the record.
#include <string_view>

#include "online/VersionInfo.h"
#include "platform/Component.h"
#include "platform/ui/EventList.h"

namespace minicade {

class AutoUpgrader : public Component {
public:
    EventList<const VersionInfo&> newVersionDetected;
    // The last record read; empty until a check succeeded.
    VersionInfo versionInfo;

    void checkUpdates();
    Routine getLatestVersion();
    // Opens versionInfo.url when upgradeAddressAllowed; otherwise only a log line.
    bool startUpdate();

protected:
    void onStart() override;
};

// A download address may be opened when it is https, or http to the configured game server
// (the development setup); openUrl then checks host, length and characters.
bool upgradeAddressAllowed(std::string_view url);

}  // namespace minicade

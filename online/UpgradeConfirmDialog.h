#pragma once
// The dialog that offers a newer version: it shows the record's version and description as
// plain text and, on confirmation, asks the version checker to open the download address.
#include "online/VersionInfo.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class AutoUpgrader;
class ConfirmDialog;
class TextLabel;

class UpgradeConfirmDialog : public Component {
public:
    Ref<TextLabel> versionText;
    Ref<TextLabel> descriptionText;
    Ref<AutoUpgrader> upgrader;

    // A listener of AutoUpgrader::newVersionDetected.
    void setVersionInfo(const VersionInfo& versionInfo);
    // The confirm button: starts the update through the checker.
    void confirm();
};

// The dialog under `canvas`, hidden, listening to `upgrader`: a newer version fills it in and
// shows it; its confirm button starts the update.
UpgradeConfirmDialog& createUpgradeConfirmDialog(GameObject& canvas, AutoUpgrader& upgrader);

}  // namespace minicade

/*
 * Builds the update offer on top of a general confirm dialog and links it to the version checker.
 * A detected version fills in the labels and shows the frame; confirming passes control back to
 * the checker.
 */
#include "online/UpgradeConfirmDialog.h"

#include "online/AutoUpgrader.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"
#include "ui/ConfirmDialog.h"

namespace minicade {

void UpgradeConfirmDialog::setVersionInfo(const VersionInfo& versionInfo) {
    if (versionText) versionText->text(versionInfo.version);
    if (descriptionText) descriptionText->text(versionInfo.description);
}

// Does nothing once the checker is gone, because upgrader is a weak handle.
void UpgradeConfirmDialog::confirm() {
    if (upgrader) upgrader->startUpdate();
}

UpgradeConfirmDialog& createUpgradeConfirmDialog(GameObject& canvas, AutoUpgrader& upgrader) {
    ConfirmDialog& frame =
        createConfirmDialog(canvas, "UpgradeConfirmDialog", {.message = "发现新版本", .confirmLabel = "更新", .cancelLabel = "以后再说"});
    // The message's parent is the panel, so the added labels become siblings of the message.
    GameObject& panel = *frame.message->gameObject().parent();
    frame.message->gameObject().component<RectTransform>()->anchoredPosition({0, 115});
    frame.message->gameObject().component<RectTransform>()->sizeDelta({580, 50});
    auto& dialog = frame.gameObject().addComponent<UpgradeConfirmDialog>();
    dialog.versionText = &createText(panel, "Version", "", 28, {0, 65}, {580, 40});
    dialog.descriptionText = &createText(panel, "Description", "", 22, {0, -5}, {580, 100});
    dialog.upgrader = &upgrader;
    // Capturing by reference fits here because the dialog component sits on the same object as the
    // frame that holds this listener.
    frame.onConfirm.addListener([&dialog] { dialog.confirm(); });
    // The checker may outlive the dialog (a scene change), so the listener holds weak handles.
    upgrader.newVersionDetected.addListener([d = Ref<UpgradeConfirmDialog>(dialog), f = Ref<ConfirmDialog>(frame)](
                                                const VersionInfo& info) {
        if (!d || !f) return;
        // The labels are filled before the frame is shown, so they never appear empty.
        d->setVersionInfo(info);
        f->show();
    });
    return dialog;
}

}  // namespace minicade

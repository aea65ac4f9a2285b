/*
 * Assembles a message box from canvas widgets and shows or hides it by switching its root object
 * on and off. The factory wires the buttons straight to the component: one runs confirm(), the
 * other hide(). Callers add their listeners to onConfirm on the returned dialog; cancelling raises
 * no event.
 */
#include "ui/ConfirmDialog.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Widgets.h"

namespace minicade {

void ConfirmDialog::show() { gameObject().setActive(true); }
void ConfirmDialog::hide() { gameObject().setActive(false); }

void ConfirmDialog::confirm() {
    // Hidden before the listeners run, so one that calls show() again leaves the dialog open.
    hide();
    onConfirm.invoke();
}

ConfirmDialog& createConfirmDialog(GameObject& parent, std::string name, const ConfirmDialogTexts& texts) {
    RectTransform& root = createRect(parent, std::move(name), {}, {});
    root.stretchToParent();
    GameObject& o = root.gameObject();
    // The backdrop catches the pointer, so nothing behind the dialog can be pressed.
    Image& backdrop = createImage(o, "Backdrop", "", {}, {}, Color{0, 0, 0, 0.55f});
    backdrop.gameObject().component<RectTransform>()->stretchToParent();
    GameObject& panel = createImage(o, "Panel", "ui_panel", {}, {640, 320}).gameObject();
    auto& text = createText(panel, "Message", texts.message, 30, {0, 50}, {580, 170});
    auto& dialog = o.addComponent<ConfirmDialog>();
    dialog.message = &text;
    // An empty cancel label centres the lone confirm button at x 0. With two, the centres sit 260
    // apart and each is 220 wide, which leaves a gap of 40.
    bool twoButtons = !texts.cancelLabel.empty();
    Vec2 confirmAt = twoButtons ? Vec2{-130, -100} : Vec2{0, -100};
    dialog.confirmButton = &createButton(panel, "Confirm", texts.confirmLabel, confirmAt, {220, 70},
                                         [&dialog] { dialog.confirm(); });
    if (twoButtons)
        dialog.cancelButton = &createButton(panel, "Cancel", texts.cancelLabel, {130, -100}, {220, 70},
                                            [&dialog] { dialog.hide(); });
    o.setActive(false);
    return dialog;
}

}  // namespace minicade

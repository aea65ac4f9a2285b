#pragma once
// A small modal dialog on a canvas: a dimmed backdrop, a panel with a message and one or two
// buttons. It starts hidden; show() raises it, either button hides it again, and the confirm
// button then calls onConfirm.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventList.h"

namespace minicade {

class Button;
class GameObject;
class TextLabel;

class ConfirmDialog : public Component {
public:
    EventList<> onConfirm;
    Ref<TextLabel> message;
    Ref<Button> confirmButton, cancelButton;

    void show();
    void hide();
    void confirm();
};

struct ConfirmDialogTexts {
    std::string message;
    std::string confirmLabel = "确定";
    // Empty: the dialog has the confirm button only.
    std::string cancelLabel;
};

// Builds the dialog as a full-screen child of `parent` (a canvas or an object under one).
ConfirmDialog& createConfirmDialog(GameObject& parent, std::string name, const ConfirmDialogTexts& texts);

}  // namespace minicade

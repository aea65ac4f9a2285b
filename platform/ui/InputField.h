#pragma once
// A one-line text entry. A click focuses it (it becomes the EventRouter's selected widget); while
// focused it takes the text typed on the keyboard (Input::inputString), Backspace removes the last
// character, and Return, a click elsewhere or losing focus ends the edit with onEndEdit. Control
// characters are dropped; `characterLimit` (0 = none) counts characters, not bytes.
// The text shows in `textComponent`, or `placeholder` while it is empty.
#include <string>


#include "platform/Ref.h"
#include "platform/ui/EventList.h"
#include "platform/ui/Selectable.h"
#include "platform/Utf8.h"

namespace minicade {

class TextLabel;
class Graphic;

class InputField : public Selectable {
public:
    EventList<const std::string&> onValueChanged;
    EventList<const std::string&> onEndEdit;
    Ref<TextLabel> textComponent;
    Ref<Graphic> placeholder;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); calls onValueChanged when it changed.
    void text(std::string t);
    int characterLimit() const { return characterLimit_; }
    void characterLimit(int n) { characterLimit_ = n > 0 ? n : 0; }
    bool focused() const { return focused_; }

    // Focus from code; the router's selection follows.
    void activateField();
    void deactivateField();

    void onPointerClick(const PointerEvent&) override { activateField(); }
    void onSelect() override;
    void onDeselect() override;

protected:
    void onFrame() override;
    void onDeactivate() override;
    void onStart() override { refreshDisplay(); }

private:
    void type(std::string_view typed);
    void backspace();
    void refreshDisplay();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace minicade

/*
 * Keeps the edited string and the focus flag in step with the label, the placeholder and the
 * router's selection. Typing and backspace both end in text(), which cuts, stores, redraws and
 * then notifies. Focus follows selection through onSelect and onDeselect.
 */
#include "platform/ui/InputField.h"

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

namespace {
// The longest prefix of `s` with at most `limit` characters.
std::string utf8Prefix(std::string_view s, size_t limit) {
    size_t chars = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a cut falls just before a lead
        // byte: "aéb" with limit 2 keeps three bytes, "aé".
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == limit) return std::string(s.substr(0, i));
            ++chars;
        }
    }
    return std::string(s);
}
}  // namespace

void InputField::text(std::string t) {
    if (characterLimit_ > 0 && utf8Length(t) > static_cast<size_t>(characterLimit_))
        t = utf8Prefix(t, static_cast<size_t>(characterLimit_));
    // Compared after the cut, so typing at the limit notifies nobody.
    if (t == text_) return;
    text_ = std::move(t);
    refreshDisplay();
    onValueChanged.invoke(text_);
}

void InputField::activateField() {
    if (!isInteractive()) return;
    auto& router = engine().system<EventRouter>();
    // The check keeps onSelect, which calls back here, from selecting again.
    if (router.selected() != this) router.select(this);
    focused_ = true;
}

void InputField::deactivateField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns early and onEndEdit fires once
    // per edit.
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::onSelect() { activateField(); }

void InputField::onDeselect() { deactivateField(); }

void InputField::onDeactivate() {
    Selectable::onDeactivate();
    deactivateField();
}

void InputField::type(std::string_view typed) {
    std::string clean;
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    if (!clean.empty()) text(text_ + clean);
}

void InputField::backspace() {
    if (!text_.empty()) text(utf8DropLast(text_));
}

void InputField::onFrame() {
    if (!focused_) return;
    Input& input = engine().system<Input>();
    type(input.inputString());
    if (input.keyDown(Key::Backspace)) backspace();
    if (input.keyDown(Key::Return)) {
        if (engine().system<EventRouter>().selected() == this) engine().system<EventRouter>().select(nullptr);
        // Does nothing if deselecting already ended the edit.
        deactivateField();
    }
}

void InputField::refreshDisplay() {
    if (TextLabel* label = textComponent.get()) label->text(text_);
    if (Graphic* ph = placeholder.get()) ph->enabled(text_.empty());
}

}  // namespace minicade

#include "ui/SmallWidgets.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void AbilityIcon::onStart() {
    if (!icon) icon = gameObject().getComponent<Image>();
}

void AbilityIcon::SetIcon(bool ready) {
    if (!icon) return;
    icon->color(icon->color().withAlpha(ready ? 1.f : onCooldownAlpha / 255.f));
}

void ScoreLabel::onStart() {
    if (!_text) _text = gameObject().getComponent<TextLabel>();
}

void ScoreLabel::SetScore(int score) {
    if (_text) _text->text(numberText(score));
}

}  // namespace minicade

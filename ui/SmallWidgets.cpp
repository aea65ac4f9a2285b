/*
 * Shows an ability's readiness as icon opacity and a score as text; each widget falls back to the
 * component on its own object when none is assigned.
 */
#include "ui/SmallWidgets.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void AbilityIcon::onStart() {
    if (!icon) icon = gameObject().component<Image>();
}

void AbilityIcon::SetIcon(bool ready) {
    if (!icon) return;
    // The default of 100 gives an alpha of about 0.39.
    icon->color(icon->color().withAlpha(ready ? 1.f : onCooldownAlpha / 255.f));
}

void ScoreLabel::onStart() {
    if (!_text) _text = gameObject().component<TextLabel>();
}

void ScoreLabel::SetScore(int score) {
    if (_text) _text->text(numberText(score));
}

}  // namespace minicade

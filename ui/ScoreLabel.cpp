/*
 * Shows a score in its label; with none assigned, scores set before onStart are dropped.
 */
#include "ui/ScoreLabel.h"

#include "platform/GameObject.h"
#include "platform/ui/TextLabel.h"

namespace minicade {

void ScoreLabel::onStart() {
    if (!_text) _text = gameObject().component<TextLabel>();
}

void ScoreLabel::SetScore(int score) {
    if (_text) _text->text(numberText(score));
}

}  // namespace minicade

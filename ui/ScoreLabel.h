#pragma once
// A label that shows a score as a number.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class TextLabel;

class ScoreLabel : public Component {
public:
    Ref<TextLabel> _text;

    void SetScore(int score);

protected:
    void onStart() override;
};

}  // namespace minicade

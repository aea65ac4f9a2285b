#pragma once
// Lets a slider set the interface scale: SetScale() copies the slider's value into the scaler's
// scale factor. It is bound to the slider's value changes at start.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class CanvasScaler;
class Slider;

class SetUiScaleFactor : public Component {
public:
    Ref<CanvasScaler> scaler;
    Ref<Slider> slider;

    void SetScale();

protected:
    void onStart() override;
    void onDestroy() override;

private:
    Ref<Slider> boundSlider_;
    int listener_ = 0;
};

}  // namespace minicade

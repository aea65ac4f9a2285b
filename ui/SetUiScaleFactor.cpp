#include "ui/SetUiScaleFactor.h"

#include "platform/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Slider.h"

namespace minicade {

void SetUiScaleFactor::onStart() {
    if (!slider) return;
    boundSlider_ = slider;
    listener_ = slider->onValueChanged.addListener([this](float) { SetScale(); });
}

void SetUiScaleFactor::onDestroy() {
    // The slider may outlive this component; it must not call into it afterwards.
    if (boundSlider_) boundSlider_->onValueChanged.removeListener(listener_);
}

void SetUiScaleFactor::SetScale() {
    if (!scaler || !slider) {
        Log::warning("SetUiScaleFactor on {0}: needs both a scaler and a slider", name());
        return;
    }
    scaler->scaleFactor(slider->value());
}

}  // namespace minicade

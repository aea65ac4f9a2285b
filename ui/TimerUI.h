#pragma once
// The run timer: counts whole seconds of game time while its object is active and draws them as
// minutes and seconds ("00:00", "01:05", "100:00").
#include <string>

#include "core/RunTimerView.h"
#include "platform/Component.h"

namespace minicade {

class TextLabel;

class TimerUI : public Component, public RunTimerView {
public:
    static TimerUI* Instance;

    int timerValue = 0;
    // Where the time is drawn; may be unset (headless tests read text()).
    TextLabel* label = nullptr;

    const std::string& text() const override { return text_; }
    void reset();


protected:
    void onCreate() override;
    void onActivate() override;
    void onDestroy() override;

private:
    Routine tick();
    void draw();

    std::string text_ = "00:00";
};

}  // namespace minicade

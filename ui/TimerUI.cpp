#include "ui/TimerUI.h"

#include <cstdio>

#include "platform/ui/TextLabel.h"

namespace minicade {

TimerUI* TimerUI::Instance = nullptr;

std::string TimerUI::format(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void TimerUI::onCreate() { Instance = this; }

void TimerUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TimerUI::onActivate() { startRoutine(tick()); }

void TimerUI::reset() {
    timerValue = 0;
    draw();
}

void TimerUI::draw() {
    text_ = format(timerValue);
    if (label) label->text(text_);
}

Routine TimerUI::tick() {
    draw();
    for (;;) {
        co_await wait(1);
        ++timerValue;
        draw();
    }
}

}  // namespace minicade

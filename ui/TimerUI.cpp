/*
 * Counts seconds in a routine started on activation and keeps the formatted text even without a
 * label, so other code can read it through RunTimerView.
 */
#include "ui/TimerUI.h"

#include <cstdio>

#include "platform/ui/TextLabel.h"

namespace minicade {

TimerUI* TimerUI::Instance = nullptr;

void TimerUI::onCreate() {
    Instance = this;
    RunTimerView::instance = this;
}

void TimerUI::onDestroy() {
    // Each slot is cleared only while it still points here, so a newer timer keeps its
    // registration.
    if (Instance == this) Instance = nullptr;
    if (RunTimerView::instance == this) RunTimerView::instance = nullptr;
}

// The value is not reset, so counting goes on from timerValue.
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

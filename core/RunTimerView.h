#pragma once
// The run's timer as the manager and the player read it for their reports: whole seconds of play
// drawn as minutes and seconds ("00:00", "01:05", "100:00"). The HUD's timer registers itself as
// `instance`; without one the run reads as "00:00".
#include <string>

namespace minicade {

class RunTimerView {
public:
    inline static RunTimerView* instance = nullptr;

    virtual ~RunTimerView() = default;
    virtual const std::string& text() const = 0;

    // The drawing rule, for a number of seconds.
    static std::string format(int seconds);
    // The current timer's text, or that of no time at all.
    static std::string currentText() { return instance ? instance->text() : format(0); }
};

}  // namespace minicade

#pragma once
// The engine's clocks. Game time is scaled and stands still at time scale 0; unscaled time goes on;
// real time is the wall clock on the window and the unscaled virtual clock headless.
#include <cstdint>

namespace minicade {

class Time {
public:
    double time() const { return time_; }
    // Inside a physics step this is the fixed step.
    float deltaTime() const { return fixedStepping_ ? fixedDeltaTime_ * (timeScale_ > 0 ? 1.f : 0.f) : deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void timeScale(float s) { timeScale_ = s < 0 || s != s ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void fixedDeltaTime(float dt) { if (dt > 0) fixedDeltaTime_ = dt; }
    int64_t frameCount() const { return frameCount_; }

    // Advances by one frame of `unscaledDelta` seconds (clamped to the maximum frame time).
    void advance(float unscaledDelta, double realNow) {
        if (unscaledDelta < 0) unscaledDelta = 0;
        if (unscaledDelta > kMaxDelta) unscaledDelta = kMaxDelta;
        unscaledDeltaTime_ = unscaledDelta;
        deltaTime_ = unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta;
        time_ += deltaTime_;
        realtime_ = realNow;
        ++frameCount_;
    }

    void fixedStepping(bool on) { fixedStepping_ = on; }

    static constexpr float kMaxDelta = 1.f / 3.f;

private:
    double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    int64_t frameCount_ = 0;
    bool fixedStepping_ = false;
};

}  // namespace minicade

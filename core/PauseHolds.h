#pragma once
// What holds a run paused. The run goes on only when nothing holds it, so one screen closing does
// not resume a run that another screen still stops.
namespace minicade {

class PauseHolds {
public:
    enum class PauseHold { Script, Menu, Death, SkillChoice, LevelFinished, Bag };

    bool pausedBy(PauseHold hold) const { return (holds_ & bit(hold)) != 0; }
    bool paused() const { return holds_ != 0; }

    // The game manager's, which sets the time scale with them.
    void addHold(PauseHold h) { holds_ |= bit(h); }
    void removeHold(PauseHold h) { holds_ &= ~bit(h); }
    void clearHolds() { holds_ = 0; }

private:
    static unsigned bit(PauseHold h) { return 1u << static_cast<unsigned>(h); }

    unsigned holds_ = 0;
};

}  // namespace minicade

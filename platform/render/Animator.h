#pragma once
// A state machine of animation clips driven by parameters.
//
// Parameters: triggers, which stay set ("latched") until a transition that tests them fires and
// consumes them, or until resetTrigger; bools; floats. Transitions go from one state (or from any
// state) to another when all their conditions hold and, if they have an exit time, once the
// state's normalized time reached it. At most one transition fires per update; transitions from
// any state are tried first, then the current state's, each in the order added.
//
// The animator updates after the late frame steps on game time (or unscaled time, for screens
// that animate while the game is paused). Whenever its object is activated it starts again in the
// default state (the first one added unless set) with no trigger latched. While the current
// clip has frames, the sprite renderer on the same object shows the current frame.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/render/AnimationClip.h"

namespace minicade {

struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, FloatAbove, FloatBelow };
    Kind kind = Kind::Trigger;
    std::string parameter;
    bool boolValue = true;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalized time of `from` (1 = the end of its clip)
    bool toSelf = false;            // an any-state transition may re-enter the state it leaves
};

class Animator : public Component {
public:
    enum class UpdateMode { GameTime, UnscaledTime };

    // --- the state machine
    void addState(std::string name, AnimationClip clip = {}, float speed = 1);
    void addTransition(AnimatorTransition transition);
    void addTriggerTransition(std::string from, std::string to, std::string trigger);
    void addBoolTransition(std::string from, std::string to, std::string parameter, bool value);
    void addExitTransition(std::string from, std::string to, float exitTime = 1);
    void defaultState(std::string name);
    const std::string& defaultState() const { return defaultState_; }
    bool hasState(std::string_view name) const { return stateIndex(name) >= 0; }
    // The clips of the states, in the order the states were added.
    std::vector<const AnimationClip*> clips() const;

    // --- parameters
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    // --- playback
    // Jumps to a state; an unknown name is logged and changes nothing.
    void play(std::string_view state, float normalizedTime = 0);
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    // Seconds in the current state divided by its clip's duration (0 for a clip of no length).
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }
    float speed() const { return speed_; }
    void speed(float s) { speed_ = s; }
    UpdateMode updateMode() const { return updateMode_; }
    void updateMode(UpdateMode m) { updateMode_ = m; }

    // Advances by `seconds` and takes at most one transition; the engine calls it every frame.
    void update(float seconds);

protected:
    void onActivate() override;
    void onLateFrame() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
    };

    int stateIndex(std::string_view name) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool tryTransition();
    void enter(int index, float normalizedTime);
    void showFrame();

    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
    std::unordered_map<std::string, bool> triggers_, bools_;
    std::unordered_map<std::string, float> floats_;
    int current_ = -1;
    float stateTime_ = 0;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::GameTime;
};

}  // namespace minicade

/*
 * Runs a state machine that picks which clip frame a sprite renderer shows. The setters only
 * record parameters; update() then moves the state's clock, tries the transitions against those
 * parameters and shows the frame for the resulting state. Every change of state goes through
 * enter(), which sets current_ and stateTime_ together. Transitions refer to states by name and
 * look them up when they are tried, so they may be added before their states.
 */
#include "platform/render/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

void Animator::addState(std::string name, AnimationClip clip, float speed) {
    if (stateIndex(name) >= 0) {
        Log::warning("animator on '{0}': state '{1}' added twice; the second is ignored", this->name(), name);
        return;
    }
    // The clip takes the state's name here, before name is moved from below.
    if (clip.name.empty()) clip.name = name;
    states_.push_back({std::move(name), std::move(clip), speed});
    if (defaultState_.empty()) defaultState_ = states_.back().name;
    // The first state is entered at once, so current_ is valid as soon as any state exists, even
    // before activation.
    if (current_ < 0) enter(0, 0);
}

void Animator::addTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

void Animator::addTriggerTransition(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t{std::move(from), std::move(to), {}, {}, false};
    t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger)});
    addTransition(std::move(t));
}

void Animator::addBoolTransition(std::string from, std::string to, std::string parameter, bool value) {
    AnimatorTransition t{std::move(from), std::move(to), {}, {}, false};
    t.conditions.push_back({AnimatorCondition::Kind::BoolIs, std::move(parameter), value});
    addTransition(std::move(t));
}

void Animator::addExitTransition(std::string from, std::string to, float exitTime) {
    addTransition({std::move(from), std::move(to), {}, exitTime, false});
}

void Animator::defaultState(std::string name) {
    if (stateIndex(name) < 0) {
        Log::warning("animator on '{0}': no state '{1}' to make the default", this->name(), name);
        return;
    }
    defaultState_ = std::move(name);
}

// The pointers lead into states_, so they stay valid only until addState() makes that vector grow.
std::vector<const AnimationClip*> Animator::clips() const {
    std::vector<const AnimationClip*> out;
    for (const State& s : states_) out.push_back(&s.clip);
    return out;
}

void Animator::setTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::resetTrigger(std::string_view name) { triggers_.erase(std::string(name)); }
bool Animator::isTriggerSet(std::string_view name) const { return triggers_.contains(std::string(name)); }
void Animator::setBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
// A bool that was never set reads as false, so a transition that wants false can fire before
// setBool() was called.
bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}
void Animator::setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it == floats_.end() ? 0.f : it->second;
}

int Animator::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    float d = states_[static_cast<size_t>(current_)].clip.duration();
    return d > 0 ? stateTime_ / d : 0.f;
}

void Animator::play(std::string_view state, float normalizedTime) {
    int i = stateIndex(state);
    if (i < 0) {
        Log::warning("animator on '{0}': no state '{1}' to play", name(), state);
        return;
    }
    enter(i, normalizedTime);
}

void Animator::enter(int index, float normalizedTime) {
    current_ = index;
    float d = states_[static_cast<size_t>(index)].clip.duration();
    stateTime_ = d > 0 ? normalizedTime * d : 0.f;
    showFrame();
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                if (!isTriggerSet(c.parameter)) return false;
                break;
            case AnimatorCondition::Kind::BoolIs:
                if (getBool(c.parameter) != c.boolValue) return false;
                break;
            case AnimatorCondition::Kind::FloatAbove:
                if (!(getFloat(c.parameter) > c.threshold)) return false;
                break;
            case AnimatorCondition::Kind::FloatBelow:
                if (!(getFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Fires the first transition whose target exists, whose exit time is reached and whose conditions
// hold. A transition that fails leaves its triggers latched, because they are reset only after
// every test has passed.
bool Animator::tryTransition() {
    const std::string& here = currentState();
    auto fire = [&](const AnimatorTransition& t) {
        int target = stateIndex(t.to);
        if (target < 0) return false;
        // Without this an any-state transition whose bool stays true would restart its own target
        // on every update.
        if (t.from.empty() && target == current_ && !t.toSelf) return false;
        // stateTime_ is not wrapped for looping clips, so the normalized time can pass 1: 0.6
        // seconds into a clip of 0.5 gives 1.2. A clip of no length stays at 0.
        if (t.exitTime && normalizedTime() < *t.exitTime) return false;
        if (!conditionsHold(t)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (c.kind == AnimatorCondition::Kind::Trigger) resetTrigger(c.parameter);
        // The new state starts at 0; time by which the old one overran its exit time is not
        // carried over.
        enter(target, 0);
        return true;
    };
    for (const AnimatorTransition& t : transitions_)
        if (t.from.empty() && fire(t)) return true;
    for (const AnimatorTransition& t : transitions_)
        if (!t.from.empty() && t.from == here && fire(t)) return true;
    return false;
}

void Animator::update(float seconds) {
    if (current_ < 0) return;
    // Moves the clock before the transitions are tried, so an exit time reached in this frame can
    // fire in this frame.
    stateTime_ += seconds * speed_ * states_[static_cast<size_t>(current_)].speed;
    tryTransition();
    showFrame();
}

void Animator::showFrame() {
    if (current_ < 0) return;
    SpritePtr frame = states_[static_cast<size_t>(current_)].clip.frameAt(stateTime_);
    if (!frame) return;
    if (auto* r = gameObject().component<SpriteRenderer>()) r->sprite(std::move(frame));
}

void Animator::onActivate() {
    // Bools and floats keep their values across activations; only triggers are forgotten.
    triggers_.clear();
    int i = stateIndex(defaultState_);
    if (i >= 0) enter(i, 0);
}

void Animator::onLateFrame() {
    const Time& t = time();
    update(updateMode_ == UpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

}  // namespace minicade

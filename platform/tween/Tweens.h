#pragma once
// Tweens: an object's position or scale moved to a target over a duration, and delayed calls.
//
// Tweens run on game time after the late frame steps: they stand still while the time scale is 0
// and stretch with slow motion (a tween can be put on unscaled time instead). After `delay`
// seconds a tween takes its start value from the object as it is then, and it ends exactly on the
// target, then calls its onComplete. A tween dies quietly with its object (no onComplete);
// kill() ends one early (with or without jumping to the end).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace minicade {

class Engine;
class GameObject;
class Tweens;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };
float applyEase(Ease ease, float t);

// Identifies one tween; stays valid (and reads as not active) after the tween ended.
class TweenHandle {
public:
    TweenHandle() = default;
    bool active() const;
    // Ends the tween; with `complete` it first jumps to the target and calls onComplete.
    void kill(bool complete = false);
    TweenHandle& onComplete(std::function<void()> callback);
    TweenHandle& ease(Ease e);
    TweenHandle& unscaled(bool on = true);

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, uint64_t id) : owner_(owner), id_(id) {}
    Tweens* owner_ = nullptr;
    uint64_t id_ = 0;
};

class Tweens : public EngineSystem {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}

    // World position.
    TweenHandle moveTo(GameObject& object, Vec3 target, float duration, float delay = 0);
    TweenHandle moveLocalTo(GameObject& object, Vec3 target, float duration, float delay = 0);
    TweenHandle scaleTo(GameObject& object, Vec3 target, float duration, float delay = 0);
    // Calls `fn` after `seconds` of game time; with an owner, only while the owner exists.
    TweenHandle delayedCall(float seconds, std::function<void()> fn, GameObject* owner = nullptr);

    // Ends every tween of the object.
    void killAll(GameObject& object, bool complete = false);
    size_t activeCount() const { return tweens_.size(); }

    void lateFrame() override;

    // Used by TweenHandle.
    bool active(uint64_t id) const { return find(id) != nullptr; }
    void kill(uint64_t id, bool complete);
    void setOnComplete(uint64_t id, std::function<void()> fn);
    void setEase(uint64_t id, Ease e);
    void setUnscaled(uint64_t id, bool on);

private:
    enum class Property { Position, LocalPosition, Scale, None };
    struct Tween {
        uint64_t id = 0;
        Property property = Property::None;
        Ref<GameObject> object;
        bool hasOwner = false;
        Vec3 from, to;
        float duration = 0, delay = 0, elapsed = 0;
        bool started = false;
        bool unscaled = false;
        Ease ease = Ease::Linear;
        std::function<void()> call;        // the delayed call
        std::function<void()> onComplete;
    };

    static Tween make(Property property, GameObject* object, Vec3 target, float duration, float delay);
    TweenHandle add(Tween t);
    Tween* find(uint64_t id);
    const Tween* find(uint64_t id) const;
    bool advance(Tween& t, float gameDelta, float unscaledDelta);  // true when finished
    Vec3 read(const Tween& t) const;
    void write(const Tween& t, Vec3 value) const;
    void finish(Tween& t);

    Engine& engine_;
    std::vector<Tween> tweens_;
    uint64_t nextId_ = 1;
};

}  // namespace minicade

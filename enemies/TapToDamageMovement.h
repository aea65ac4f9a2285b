#pragma once
// Movement in the tap-to-damage game: the enemy walks toward its target and can be pushed back
// for a while; the hero's push-back ability is ready again only after its cooldown.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace minicade {

class Collider;
class GameObject;
class Sensor;
class SpriteRenderer;
class Transform;

// A curve over [0, 1]: the share of the push at that point of its duration.
using SpeedCurve = std::function<float(float)>;

class EnemyMovement : public Component {
public:
    float speed = 1;
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    // Walks toward (0, -0.75) without one.
    Ref<GameObject> target;

    // For `duration` seconds of real time the speed becomes s0 - strength * curve(t) * s0 * 2, so
    // a full push walks backwards at the normal speed; then it returns to s0. A push during a push
    // replaces it and starts from the same s0.
    void PushBack(float duration, float strength, SpeedCurve speedChangeCurve);
    bool pushing() const { return pushing_; }

protected:
    void onCreate() override;
    void onFrame() override;
    // A push cut short by deactivation leaves the walker at its own speed.
    void onDeactivate() override;

private:
    Routine pushBack(float duration, float strength, SpeedCurve curve);
    void endPush();

    RoutineHandle push_;
    bool pushing_ = false;
    float baseSpeed_ = 0;
};

// The hero's push-back: a signal of its activation cause pushes back every walker inside its
// collider and starts the cooldown. It is ready while its collider is enabled; the collider is
// disabled for `cooldownDuration` seconds after the start and after every use.
class PushBackHeroAbility : public Component {
public:
    Ref<Collider> _collider;
    Ref<Sensor> activationCause;
    float duration = 0.5f;
    float strength = 1;
    SpeedCurve speedChangeCurve = [](float) { return 1.f; };
    float cooldownDuration = 4;
    // Shown for `duration` seconds at every use.
    Ref<GameObject> abilityVFX;

    // False (and nothing happens) while cooling down.
    bool Activate();
    bool ready() const;
    // Game seconds until ready again; 0 when ready.
    float cooldownLeft() const;
    int uses() const { return uses_; }

protected:
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void startCooldown();
    int pushWalkers();
    Routine showEffect();

    double readyAt_ = 0;
    int uses_ = 0;
    int listener_ = -1;
    Ref<Sensor> listening_;
};

}  // namespace minicade

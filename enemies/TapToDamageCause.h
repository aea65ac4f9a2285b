#pragma once
// What hurts in the tap-to-damage game: a cause carries an amount, an effect forwards it to the
// Life of its object or a parent. Damage areas hurt what enters them; the player's tap hurts its
// target and shows an effect under the pointer.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class Camera;
class Life;
class Sensor;
struct SensorSignal;

class DamageCause : public Component {
public:
    float damage = 1;
};

class DamageEffect : public Component {
public:
    Ref<Life> _life;

    void Trigger(const DamageCause& damageCause);

protected:
    void onStart() override;
};

class DamageArea : public DamageCause {
public:
    void onContactEnter(Collider& other) override;
};

class PlayerTap : public DamageCause {
public:
    Ref<Sensor> _sensor;
    Ref<minicade::DamageEffect> damageEffect;
    Template damageVFX;
    Ref<Camera> _camera;

    void DamageCauseSignalDetected(const SensorSignal& args);

protected:
    void onCreate() override;
};

}  // namespace minicade

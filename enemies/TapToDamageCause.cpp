/*
 * Carries damage from a cause to a Life: an area or a tap passes itself to DamageEffect::Trigger,
 * which deals the cause's amount to the Life found at start.
 */
#include "enemies/TapToDamageCause.h"

#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"

namespace minicade {

// Replaces any _life assigned before the start.
void DamageEffect::onStart() { _life = gameObject().componentInParent<Life>(); }

void DamageEffect::Trigger(const DamageCause& damageCause) {
    if (!_life) {
        Log::warning("{0} has no life to take damage", gameObject().name());
        return;
    }
    _life->DealDamage(damageCause.damage);
}

void DamageArea::onContactEnter(Collider& other) {
    if (auto* effect = other.gameObject().component<DamageEffect>()) effect->Trigger(*this);
}

void PlayerTap::onCreate() {
    _camera = Camera::main(engine());
    _sensor = gameObject().component<Sensor>();
}

// Damage is dealt before the pointer is looked at, so a signal without a pointer still hurts and
// just shows no effect.
void PlayerTap::DamageCauseSignalDetected(const SensorSignal& args) {
    if (damageEffect) damageEffect->Trigger(*this);
    if (!args.pointer || !damageVFX || !_camera) return;
    Vec3 world = _camera->screenToWorldPoint({args.pointer->x, args.pointer->y, 0});
    GameObject& vfx = engine().instantiate(damageVFX, world);
    // The effect keeps the depth its template gives it.
    Vec3 placed = vfx.transform().position();
    vfx.transform().position({world.x, world.y, placed.z});
}

}  // namespace minicade

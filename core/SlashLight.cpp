/*
 * Times a slash and turns its contacts into ReceiveDamage messages. Starting it replaces the
 * default length with that of the first animation clip, if there is one. Fighters other than the
 * player qualify as targets, and the damage is either the slash's fixed amount or built from the
 * game's current weapon at the moment of contact.
 */
#include "core/RunContext.h"
#include "core/SlashLight.h"

#include "core/Damag.h"
#include "core/GameManager.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/render/Animator.h"

namespace minicade {

void SlashLight::onStart() {
    Colliderable::onStart();
    startTime = time().time();
    timeLength = lifeLength();
}

float SlashLight::lifeLength() const {
    if (auto* animator = gameObject().component<Animator>()) {
        auto clips = animator->clips();
        if (!clips.empty() && clips.front()) return clips.front()->duration();
    }
    return timeLength;
}

bool SlashLight::canDamage(Collider& coll) {
    const GameObject& target = coll.gameObject();
    return target.compareTag("Fighter") && target.name() != "Player";
}

void SlashLight::damage(Collider& coll) {
    // Zero is a fixed amount too and does not fall back to the weapon.
    if (damageValue >= 0) {
        Damag dmg;
        dmg.damageAmount = damageValue;
        coll.gameObject().send("ReceiveDamage", dmg, Require::No);
        return;
    }
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->weapon) return;
    Damag dmg(*game->weapon);
    coll.gameObject().send("ReceiveDamage", dmg, Require::No);
}

}  // namespace minicade

/*
 * Sends damage, push force and this object's position to what it collides with, provided the
 * target is tagged Fighter and named Player.
 */
#include "enemies/EnemyHitBox.h"

#include "core/Damag.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"

namespace minicade {

void EnemyHitBox::OnCollide(Collider& coll) {
    GameObject& target = coll.gameObject();
    if (!target.compareTag("Fighter") || target.name() != "Player") return;
    Damag hit;
    hit.damageAmount = damage;
    hit.origin = transform().position();
    hit.pushForce = pushForce;
    target.send("ReceiveDamage", hit);
}

}  // namespace minicade

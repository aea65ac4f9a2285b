/*
 * Turns contact with the living player into paced heals, each taking one from a finite stock.
 */
#include "props/HealingFountain.h"

#include "core/Player.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/Time.h"

namespace minicade {

void HealingFountain::OnCollide(Collider& coll) {
    if (coll.gameObject().name() != "Player") return;
    auto* player = coll.gameObject().component<Player>();
    if (!player || !player->isAlive) return;
    double now = time().time();
    // A touch exactly healCoolDown seconds after the last heal is still refused, and a refused
    // touch does not restart the wait.
    if (now - lastHeal <= healCoolDown || healingTotal <= 0) return;
    lastHeal = now;
    --healingTotal;
    Log::info("fountain heals {0}", player->gameObject().name());
    player->Heal(healingAmount);
}

}  // namespace minicade

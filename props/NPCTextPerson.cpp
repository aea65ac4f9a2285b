/*
 * Shows a list of messages one touch at a time, keeping the clock and the list position between
 * touches, and mirrors the object towards the player each frame.
 */
#include "props/NPCTextPerson.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/Time.h"

namespace minicade {

void NPCTextPerson::onStart() {
    Colliderable::onStart();
    // Set back by a whole coolDown, so the wait is over as soon as the clock has passed 0.
    lastShout = -coolDown;
}

void NPCTextPerson::onFrame() {
    GameManager* game = RunContext::gameOf(engine());
    if (!canLookAtPlayer || !game || !game->player) return;
    posDelta = game->player->transform().position().x - transform().position().x;
    // Straight above or below the player, the last facing stays.
    if (posDelta == 0) return;
    Vec3 scale = transform().localScale();
    scale.x = posDelta > 0 ? 1.f : -1.f;
    transform().localScale(scale);
}

void NPCTextPerson::OnCollide(Collider& coll) {
    if (coll.gameObject().name() != "Player") return;
    double now = time().time();
    if (now - lastShout <= coolDown || messages.empty()) return;
    lastShout = now;
    if (msgNow < 0 || msgNow >= static_cast<int>(messages.size())) msgNow = 0;
    if (GameManager* game = RunContext::gameOf(engine()))
        game->ShowText(messages[static_cast<size_t>(msgNow)], 30, Color::white(),
                       transform().position() + Vec3{0, 0.18f, 0}, {}, showTime);
    // With three messages the index runs 0, 1, 2, 0.
    msgNow = (msgNow + 1) % static_cast<int>(messages.size());
}

}  // namespace minicade

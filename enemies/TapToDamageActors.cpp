/*
 * Subscribes to a Life's defeat while active and leaves the reaction to each subclass. Both
 * activation and start call listen(), so it has to tolerate repeated calls.
 */
#include "enemies/TapToDamageActors.h"

#include "enemies/TapToDamageLife.h"
#include "platform/Engine.h"
#include "ui/SceneLoader.h"

namespace minicade {

void DefeatListener::onActivate() { listen(); }
void DefeatListener::onStart() { listen(); }
void DefeatListener::onDeactivate() { stopListening(); }

void DefeatListener::listen() {
    if (!_life) _life = gameObject().componentInParent<Life>();
    // Subscribing twice to one Life would run onDefeated twice per defeat. When _life has changed,
    // the old subscription is removed first.
    if (listening_ == _life) return;
    stopListening();
    if (!_life) return;
    listening_ = _life;
    listener_ = _life->Defeated.addListener([this](Life&) { onDefeated(); });
}

void DefeatListener::stopListening() {
    if (listening_) listening_->Defeated.removeListener(listener_);
    // Without this reset, the next activation would take itself for subscribed and never listen
    // again.
    listening_ = {};
    listener_ = -1;
}

void Hero::onDefeated() { SceneLoader::LoadGameOver(); }

void Loot::onDefeated() {
    for (const Template& item : loot)
        if (item) engine().instantiate(item, transform().position());
}

}  // namespace minicade

namespace minicade::Assets::Features::Enemies::Scripts {

void Enemy::onDefeated() { engine().destroy(gameObject()); }

}  // namespace minicade::Assets::Features::Enemies::Scripts

/*
 * Each use() here applies one item's effect to the run or its player, called from
 * Collectable::OnCollect. The run or player is looked up at that moment, and when it is absent a
 * warning is logged and the effect skipped. use() reports nothing back, so OnCollect marks the
 * item collected either way.
 */
#include "enemies/CollectableKinds.h"

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/Stamina.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

namespace {

Player* arenaPlayer(Engine& engine, const char* item) {
    Player* player = RunContext::playerOf(engine);
    if (!player) Log::warning("{0} collected with no player to receive it", item);
    return player;
}

GameManager* arena(Engine& engine, const char* item) {
    GameManager* game = RunContext::gameOf(engine);
    if (!game) Log::warning("{0} collected with no arena run to receive it", item);
    return game;
}

}  // namespace

// An object without a SpriteRenderer is left as it is.
void AmountCollectable::showEmpty() {
    if (auto* renderer = gameObject().component<SpriteRenderer>()) renderer->sprite(emptyChest);
}

void Coin::use() {
    if (GameManager* game = arena(engine(), "coin")) {
        game->pesos(game->pesos() + amount);
        // Called after the new total is set, so whatever it refreshes reads the raised amount.
        game->OnUIChange();
    }
}

void ExpItem::use() {
    if (GameManager* game = arena(engine(), "experience gem")) game->GrantXP(amount);
}

void BloodBag::use() {
    showEmpty();
    if (Player* player = arenaPlayer(engine(), "blood bag")) player->Heal(amount);
}

void IncreaseMaxHpItem::use() {
    showEmpty();
    if (Player* player = arenaPlayer(engine(), "hit-point item")) player->increaseMaxHp(amount);
}

void IncreaseMaxStaminaItem::use() {
    showEmpty();
    Player* player = arenaPlayer(engine(), "stamina item");
    Stamina* stamina = player ? player->gameObject().component<Stamina>() : nullptr;
    if (!stamina) return;
    // The maximum rises first to make room for the value: 10 of 10 becomes 15 of 15.
    stamina->maxValue += kStaminaRise;
    stamina->value(stamina->value() + kStaminaRise);
}

void Charger::use() {
    showEmpty();
    Player* player = arenaPlayer(engine(), "battery");
    // Null when the player, the flashlight or its Health component is absent; all three end in the
    // warning below.
    Health* battery = player && player->flashLight ? player->flashLight->component<Health>() : nullptr;
    if (!battery) {
        Log::warning("battery collected but the player's flashlight has no charge to fill");
        return;
    }
    battery->value(battery->value() + amount);
}

}  // namespace minicade

/*
 * Covers the hero's start, its rage and level bonuses, and the path from a hit through death to
 * respawn. Start-up gathers the saved talents, fills the hit points, builds the weapons and then
 * launches the long-running routines. ReceiveDamage drives the rest: an accepted hit opens the
 * immunity window, leaves a push for the next motor step and feeds rage, and running out of hit
 * points leads to Death, which pauses the run and may schedule a respawn. The game manager is
 * looked up at each use and may be absent, in which case the steps that need it are skipped.
 */
#include "core/Player.h"

#include <algorithm>

#include "core/DeathReport.h"
#include "core/EnemySpawnerView.h"
#include "core/GameManager.h"
#include "core/RunContext.h"
#include "core/RunTimerView.h"
#include "services/SaveManager.h"
#include "services/ServerApi.h"
#include "core/UIManagerView.h"
#include "services/Util.h"
#include "core/Weapon.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tilemap/TileLibrary.h"
#include "platform/tilemap/Tilemap.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

void refreshHud(Engine& engine) {
    if (GameManager* game = RunContext::gameOf(engine)) game->OnUIChange();
}

constexpr int kBuildingItemCount = 10;

}  // namespace

// ---------------------------------------------------------------- start

void Player::onCreate() {
    // The first player created takes the slot; a later one does not displace it.
    if (GameManager* game = RunContext::gameOf(engine()); game && !game->player) game->player = this;
}

void Player::onStart() {
    Mover::onStart();
    spriteRenderer = gameObject().component<minicade::SpriteRenderer>();
    engine().keepAcrossLoads(gameObject());
    OnRageChange(0);
    GameManager* game = RunContext::gameOf(engine());
    if (game && game->generateBuildingItems) generateBuildingItems();
    // Talents join the skills before the hit points are set below, because maxHitPoint() includes
    // the skills' share; filled earlier, the player would start short of a maximum raised by a
    // talent.
    if (SaveManager* save = SaveManager::Instance)
        for (const Skill& talent : save->loadedSaveData.talentSkills) skills.push_back(talent);
    hitPoint(maxHitPoint());
    createStartingWeapons();
    // Listeners are called only after the weapons exist, so they can read the current weapon.
    currentWeaponChanged.invoke();
    startRoutine(castLightning());
    startRoutine(playerUpdate());
    if (enableRestrictInsideMapBorder) startRoutine(restrictInsideMapBorder());
}

void Player::createStartingWeapons() {
    // Passive weapons are not recorded in weaponInstances, which keeps them out of the index that
    // currentWeaponIndex selects from.
    for (const Template& passive : passiveWeapons) createWeapon(passive);
    for (size_t i = 0; i < weapons.size(); ++i) {
        GameObject* created = createWeapon(weapons[i]);
        if (!created) continue;  // a template without a weapon is left out of the instances
        // Only the first recorded instance stays active, matching the initial currentWeaponIndex
        // of 0.
        if (!weaponInstances.empty()) created->setActive(false);
        if (forceAutoAttack) created->component<Weapon>()->autoAttack = true;
        weaponInstances.emplace_back(*created);
        // Reached only after a weapon was really built, so a failing first template lets the next
        // one become the starting weapon.
        if (!createAllWeaponsAtStart) break;
    }
    handProfileToFirstWeapon();
}

// The profile is put into the run before the player has created any weapon, so what it holds for
// the weapon goes to the current weapon now that there is one.
void Player::handProfileToFirstWeapon() {
    Weapon* weapon = currentWeapon();
    if (!weapon) return;
    // Rage that was already full when no weapon existed had nothing to unlock, so the unlock is
    // made up for here.
    if (rage >= maxRage) weapon->CanRageSkill = true;
    SaveManager* save = SaveManager::Instance;
    // The saved level is applied only to a weapon still at level 0, so a level it already has is
    // not overwritten.
    if (save && save->loadedSaveData.WeaponLevel > 0 && weapon->weaponLevel == 0)
        weapon->SetWeaponLevel(save->loadedSaveData.WeaponLevel);
}

// ---------------------------------------------------------------- properties

GameObject* Player::currentWeaponGo() const {
    // Covers an empty list too: before any weapon is created, index 0 is already out of range and
    // yields null.
    if (currentWeaponIndex < 0 || currentWeaponIndex >= static_cast<int>(weaponInstances.size())) return nullptr;
    return weaponInstances[static_cast<size_t>(currentWeaponIndex)].get();
}

Weapon* Player::currentWeapon() const {
    GameObject* go = currentWeaponGo();
    return go ? go->component<Weapon>() : nullptr;
}

float Player::attackSpeed() const {
    Weapon* weapon = currentWeapon();
    float cooldown = weapon ? weapon->swingCoolDown() : 0;
    // A cooldown of 0.5 s gives 2 swings per second; zero or less gives 0 instead of a division by
    // zero.
    return cooldown > 0 ? 1 / cooldown : 0;
}

// ---------------------------------------------------------------- rage and levels

void Player::OnRageChange(float alter) {
    // With a maximum of 50, 45 plus 10 stops at 50. Once full, the value stays at maxRage whatever
    // `alter` is.
    rage = rage < maxRage ? std::min(maxRage, rage + alter) : maxRage;
    if (rage < maxRage) return;
    GameManager* game = RunContext::gameOf(engine());
    if (game && game->weapon) game->weapon->CanRageSkill = true;
}

void Player::OnLevelUp() {
    // The base rises by 10; the skills' share of the maximum is derived from it at every read.
    if (addMaxHPOnLevelUp) maxHitPoint(saturatingSum(_maxHitPoint, 10));
    // Comes after the raise, so the refill reaches the new maximum.
    if (restoreHPOnLevelUp) hitPoint(maxHitPoint());
    refreshHud(engine());
}

void Player::SetLevel(int level) {
    // The bonuses add to what the player already has: with addMaxHPOnLevelUp set, SetLevel(3)
    // raises the base maximum by 30. Zero or a negative level changes nothing.
    for (int i = 0; i < level; ++i) OnLevelUp();
}

void Player::SwapSprite(int SkinID) {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || SkinID < 0 || SkinID >= static_cast<int>(game->scene().playerSprites.size())) {
        Log::warning("SwapSprite: no player sprite {0}", SkinID);
        return;
    }
    if (spriteRenderer) spriteRenderer->sprite(game->scene().playerSprites[static_cast<size_t>(SkinID)]);
}

// ---------------------------------------------------------------- damage, death, respawn

void Player::enableImmune() {
    // ReceiveDamage measures its window from this stamp and does not look at isImmune.
    lastImmune = time().time();
    isImmune = true;
    spriteNormalColor = spriteNormalColor.withAlpha(0.3f);
    if (auto* capsule = gameObject().component<CapsuleCollider>()) capsule->enabled(false);
}

// Leaves lastImmune as it is, so calling this early restores the look and the collider but does
// not make ReceiveDamage accept a hit any sooner.
void Player::disableImmune() {
    spriteNormalColor = spriteNormalColor.withAlpha(1);
    spriteColor = spriteColor.withAlpha(1);
    if (auto* capsule = gameObject().component<CapsuleCollider>()) capsule->enabled(true);
    isImmune = false;
}

void Player::ReceiveDamage(Damag dmg) {
    if (!isAlive) return;
    // A hit inside the window costs no hit points, push or rage, yet the death check and HUD
    // refresh below still run.
    if (time().time() - lastImmune > ImmuneTime) {
        enableImmune();
        hitPoint(hitPoint() - dmg.damageAmount);
        if (enablePushWhenDamaged) {
            Vec3 away = transform().position() - dmg.origin;
            // The push points from the hit's origin to the player, flattened to the plane, with
            // pushForce as its length: from (0, 0) to a player at (3, 4), a force of 10 gives (6,
            // 8). Mover then adds it to the motion and lets it decay.
            pushDirection = Vec3(away.x, away.y, 0).normalized() * dmg.pushForce;
        }
        GameManager* game = RunContext::gameOf(engine());
        bool raging = game && game->weapon && game->weapon->raging;
        // Damage turns into rage one for one, except while the rage attack is running.
        if (!raging) OnRageChange(static_cast<float>(dmg.damageAmount));
        startRoutine(blink(2, 0.1f));
        startRoutine(Util::cameraShake("PlayerCameraImpulseSource"));
        if (game && game->scene().playerDamagedVolume) {
            // The flash lasts 0.5 s from the latest hit; an earlier hit's timer must not cut it short.
            damagedVolumeFlash_.stop();
            damagedVolumeFlash_ = startRoutine(enablePlayerDamagedVolume());
        }
    }
    if (hitPoint() <= 0) {
        // Clamped before Death, so a blow larger than the remaining hit points does not leave a
        // negative value.
        hitPoint(0);
        Death(true);
    }
    refreshHud(engine());
}

Routine Player::enablePlayerDamagedVolume() {
    GameManager* game = RunContext::gameOf(engine());
    Ref<PostProcessVolume> volume = game ? game->scene().playerDamagedVolume : nullptr;
    if (!volume) co_return;
    volume->weight(1);
    co_await wait(0.5);
    // Checked again because the volume may have been destroyed during the wait.
    if (volume) volume->weight(0);
}

void Player::Death(bool /*destroy*/) {
    // Passes false whatever the caller asked for, since Respawn revives this same object.
    Fighter::Death(false);
    GameManager* game = RunContext::gameOf(engine());
    if (game && game->networkingEnabled) reportDeath();
    transform().localRotation(90);
    if (game) {
        if (game->UIManager) game->UIManager->ShowDeathAnimation();
        if (game->scene().touchPad) game->scene().touchPad->setActive(false);
        game->PauseGame(GameManager::PauseHold::Death);
    }
    if (autoRespawnAfterDeath) startRoutine(WaitingForRespawn());
}

void Player::reportDeath() {
    std::string surviveTime = RunTimerView::currentText();
    startRoutine(Util::callApi("/death", OrderedStringMap{{"survive_time", surviveTime},
                                                          {"skills", deathReportSkills(skills)}}));
}

Routine Player::WaitingForRespawn() {
    co_await wait(6);
    if (GameManager* game = RunContext::gameOf(engine())) {
        game->Respawn();
        game->OnUIChange();
    } else {
        // Without a manager the player revives itself directly, and there is no HUD to refresh.
        Respawn();
    }
}

void Player::Respawn() {
    Heal(maxHitPoint());
    isAlive = true;
    transform().localRotation(0);
    // Restarts the window, so enemies still standing around cannot hurt the player at the moment
    // of revival.
    enableImmune();
}

// ---------------------------------------------------------------- scene set-up

void Player::generateBuildingItems() {
    GameManager* game = RunContext::gameOf(engine());
    EnemySpawnerView* spawner = EnemySpawnerView::instance;
    if (!game || game->scene().buildingItems.empty() || !spawner) {
        Log::warning("generateBuildingItems: needs building items and a spawner; nothing placed");
        return;
    }
    Random& random = engine().random();
    auto h = spawner->horizontalRange();
    auto v = spawner->verticalRange();
    for (int i = 0; i < kBuildingItemCount; ++i) {
        // Each item is drawn independently, so the same template can turn up several times.
        const Template& item = game->scene().buildingItems[static_cast<size_t>(
            random.range(0, static_cast<int>(game->scene().buildingItems.size())))];
        float x = random.range(h[0], h[1]);
        float y = random.range(v[0], v[1]);
        engine().instantiate(item, Vec3(x, y, 0));
    }
}

void Player::generateTileMap() {
    std::vector<TileRef> floors;
    for (const char* folder : {"Tiles", "Tiles/Floor/Floor/Tiles"})
        for (TileRef& tile : TileLibrary::loadAll(folder))
            if (tile && tile->name.find("floor") != std::string::npos) floors.push_back(std::move(tile));
    auto* map = engine().findObjectOfType<Tilemap>();
    if (!map || floors.empty()) {
        Log::warning("generateTileMap: needs a tile map and floor tiles; nothing laid");
        return;
    }
    Random& random = engine().random();
    CellBounds b = map->cellBounds();
    // The draw leaves the list's last tile out, as the floor was always laid.
    int drawable = std::max(1, static_cast<int>(floors.size()) - 1);
    // The upper bounds are exclusive: xMin -2 and xMax 3 cover the five columns -2 to 2. Every
    // cell in the bounds gets its own draw, replacing whatever tile it held.
    for (int x = b.xMin; x < b.xMax; ++x)
        for (int y = b.yMin; y < b.yMax; ++y)
            map->setTile({x, y}, floors[static_cast<size_t>(random.range(0, drawable))]);
}

}  // namespace minicade

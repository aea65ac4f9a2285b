#pragma once
// The arena's hero: a mover steered by the keyboard or the on-screen joystick, holding weapons
// that attack on their own or by aim, dodging at the cost of stamina, building rage when hurt,
// striking nearby enemies with lightning once that skill is learnt, briefly immune after each hit,
// and reporting its death to the game server.
//
// Frame work: onFrame reads the keys (dodge, flash light, weapon switch, healing item); the
// movement routine ticks every 0.05 s of game time; onLateFrame ends the immunity and aims and
// turns the weapons after everything else has moved.
#include <string>
#include <vector>

#include "core/Mover.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/ui/EventList.h"

namespace minicade {

class OnScreenJoystick;
class ParticleEffect;
class EnemySpawnerView;
class Weapon;

class Player : public Mover {
public:
    bool restoreHPOnLevelUp = true;
    bool addMaxHPOnLevelUp = false;
    float rage = 0;
    float maxRage = 50;
    Ref<ParticleEffect> runningDust;
    // Looped while moving; none when empty.
    std::string runSoundName;
    // Called after the weapon set or the current weapon changes.
    EventList<> currentWeaponChanged;
    // Weapon templates; the first is the starting weapon. A template's name is its weapon's name,
    // which is how createWeapon(name) finds a learnt weapon.
    std::vector<Template> weapons;
    std::vector<Ref<GameObject>> weaponInstances;
    // Created at start and never switched.
    std::vector<Template> passiveWeapons;
    Ref<GameObject> flashLight;
    int currentWeaponIndex = 0;
    bool forceAutoAttack = false;
    bool createAllWeaponsAtStart = false;
    int dodgeStamina = 5;
    Ref<OnScreenJoystick> joyStick;
    bool autoRespawnAfterDeath = false;
    bool enableRestrictInsideMapBorder = false;
    // The x scale kept while a swing is under way.
    float prevFacingDirection = 1;
    bool isDodging = false;
    float last_x_speed = 0, last_y_speed = 0;

    // 1 / the current weapon's cooldown; 0 without a current weapon.
    float attackSpeed() const;
    GameObject* currentWeaponGo() const;
    Weapon* currentWeapon() const;

    // An instance of the template under `hand`, active, at local position zero, owned by the
    // player and made the game manager's weapon. Null (logged) when the template is empty or
    // builds no Weapon.
    GameObject* createWeapon(const Template& weaponPrefab);
    // The first template of `weapons` named `name`, created as above; null when there is none.
    GameObject* createWeapon(const std::string& name);
    // The next instance of weaponInstances (wrapping round); the argument is not used.
    void ChangeWeapon(int weaponIndex);
    // Replaces the game manager's weapon by a new one from the template, which takes over the old
    // one's slash effect and its place in weaponInstances.
    void ChangeWeapon(const Template& weaponPrefab);

    // Adds rage up to maxRage; at the maximum the game manager's weapon may start its rage attack.
    void OnRageChange(float alter);
    // The level-up bonuses once.
    void OnLevelUp();
    // OnLevelUp `level` times.
    void SetLevel(int level);
    // The skin `SkinID` of the game manager's player sprites; an unknown one is logged and ignored.
    void SwapSprite(int SkinID);

    // Immune until ImmuneTime has passed: translucent, capsule collider off.
    void enableImmune();
    void disableImmune();
    void ReceiveDamage(Damag dmg) override;
    void Death(bool destroy) override;
    // Back to life: full heal, alive, upright, immune for a while.
    void Respawn();

    // 6 s of game time after a death (so 6 s after the game resumes), then the manager's Respawn.
    Routine WaitingForRespawn();
    Routine dodge();
    Routine playerUpdate();
    Routine castLightning();
    Routine restrictInsideMapBorder();
    Routine enablePlayerDamagedVolume();

    // Scatters 10 random building items over the spawner's rectangle.
    void generateBuildingItems();
    // Fills the scene's first tile map with random floor tiles.
    void generateTileMap();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

private:
    void createStartingWeapons();
    void handProfileToFirstWeapon();
    void readKeys();
    void useHealingItem();
    void moveByInput();
    void playRunSound(bool moving);
    void placeMousePointer();
    void debugKeys();
    bool anyWeaponAutoTargets() const;
    void aimWeapons();
    float baseAimAngle() const;
    float weaponAngle(const Weapon& weapon, float base, int activeIndex);
    void face(float angle, bool firstActive);
    void showWeaponIcon(const GameObject& weapon);
    bool enemyWithinReach(EnemySpawnerView& spawner);
    void castLightningVolley();
    void keepInsideMapBorder();
    void reportDeath();
    Vec3 handPosition() const;

    RoutineHandle damagedVolumeFlash_;
    bool warnedNoStamina_ = false;
    bool warnedNoLightning_ = false;
    bool warnedNoMapBorder_ = false;
};

}  // namespace minicade

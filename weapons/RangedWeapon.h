#pragma once
// The weapon that fires projectiles through its bullet script. It adds the numbers derived from
// the owner's skills for its projectiles (speed, distance, size, penetration, count), the
// ammunition counters, the attack with the limits that keep enemies from firing off the map or
// from afar, the muzzle flash, and the shot itself (CreateBullet), which runs one script line.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Weapon.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/EventList.h"
#include "weapons/BulletScript.h"
#include "weapons/BulletShot.h"

namespace minicade {

class FlamingSword;

class RangedWeapon : public Weapon {
public:
    static constexpr int kMaxBulletsPerShot = 1000;
    // The cache keeps at most this many projectiles, the newest (one full shot fits).
    static constexpr size_t kMaxCachedBullets = kMaxBulletsPerShot;

    float _bulletSpeed = 4;
    float _shootDistance = 20;
    float _bulletSizeRatio = 1;
    // Projectiles fly back to the player after half their life.
    bool canReturn = false;
    // Raised whenever currentClipAmmo or totalAmmo is set.
    EventList<> ammoChanged;
    int _currentClipAmmo = 10;
    int _totalAmmo = 30;
    int maxAmmo = 0;
    int ammoPerShot = 1;
    // Rounds one reload takes from the reserve.
    int ammoPerClip = 10;
    int clipSize = 1;
    // Clips already used; enters the reload formula.
    int currentClip = 0;
    int maxClip = 0;
    int clipPerShot = 1, clipPerReload = 1;
    int reloadTime = 1, reloadTimePerClip = 1, reloadTimePerAmmo = 1, reloadTimePerClipAndAmmo = 1,
        reloadTimePerClipAndAmmoPerShot = 1;
    int m_penetration = 1;
    int m_instantBulletCount = 1;
    // Shot defaults that script lines may override.
    float bulletSpacingInterval = 0;
    float siblingBulletAngle = 15;
    float rotationStartOffset = 0;
    // Does not reach the projectiles: theirs comes from the script's forward offsets alone.
    float forwardOffset = 0;
    // Enemy weapons aim targetPosition at the player before each shot.
    bool refreshTargetPosition = true;
    Vec3 targetPosition{};
    // Where enemy projectiles appear: the weapon's position at start unless the script updates it.
    Vec3 cachePosition{};
    // World units beyond the screen edge at which this weapon's projectiles are removed.
    float outOfScreenDestroyThreshold = 1;
    // Stage scripts are sets of groups, one drawn at random.
    bool randomSampleMode = false;
    // The script of a weapon without stage scripts.
    std::string fullModeText;
    // One script per stage of the owning enemy, cut into lines at start into stageModes.
    std::vector<std::string> stageModesText;
    std::vector<std::vector<std::string>> stageModes;
    // Lines in use, and the next one.
    std::vector<std::string> modes;
    std::vector<std::string> modes2;
    int currentModeIndex = 0;
    bool needResampleModes = true;
    // Projectiles fired since the last "clear_cache", oldest first.
    std::vector<Ref<GameObject>> cacheBullets;

    float bulletSpeed() const;
    void bulletSpeed(float base) { _bulletSpeed = base; }
    float shootDistance() const;
    void shootDistance(float base) { _shootDistance = base; }
    float bulletSizeRatio() const;
    void bulletSizeRatio(float base) { _bulletSizeRatio = base; }
    int penetration() const;
    int instantBulletCount() const;
    int currentClipAmmo() const { return _currentClipAmmo; }
    void currentClipAmmo(int value);
    int totalAmmo() const { return _totalAmmo; }
    void totalAmmo(int value);

    void NormalAttack() override;
    using ShotCallback = std::function<void(const std::vector<Ref<GameObject>>&)>;
    // One shot by the next script line; `callback` (may be empty) gets the shot's projectiles.
    Routine CreateBullet(ShotCallback callback = {});
    // Muzzle flash for 0.26 s.
    Routine showGunFire();
    // Destroys `obj` after `delay` seconds.
    Routine destroyObjectAfterDelay(Ref<GameObject> obj, float delay);

    // The position syntax resolved against the cache: the point, the last referenced index (-1
    // when none) and the two offsets. A failure names the reason.
    struct ResolvedPosition {
        Vec3 point;
        int bulletIdx = -1;
        float offsetX = 0, offsetY = 0;
    };
    bullet_script::Parsed<ResolvedPosition> parseGeneralPosition(std::string_view value) const;
    // The cached projectile `index`, if it is usable: it exists, is active and still flies for
    // this weapon. Null otherwise.
    FlamingSword* cachedProjectile(int index) const;
    // `projectile` has ended as if destroyed (it went back to a pool of player projectiles): the
    // cache's entries for it read as empty from now on.
    void forgetProjectile(const GameObject& projectile);

protected:
    void onStart() override;

private:
    // Which lines the shot uses; false (logged) when the shot cannot be fired.
    bool chooseLines();
    BulletShot shotDefaults() const;
    void placeGun(const BulletShot& shot);
    // The projectile object for index i: new, the owner's child, or from the enemy bullet pool.
    GameObject* obtainProjectile();
    // A player projectile from the pools of player projectiles: new, or reused as a new one.
    GameObject* playerProjectile(GameObject* parent);
    void prepareProjectile(FlamingSword& fs, const BulletShot& shot, int i, float startAngle);
    // An enemy's weapon holds its fire outside the map or far from the player. The reason is
    // logged when it changes, not at every attack it holds back.
    enum class HeldFire { None, OutOfMap, TooFar };
    bool outOfMap();
    bool tooFarFromPlayer();
    bool holdsFire(HeldFire reason);

    // A script line cut into commands once and kept, as every shot runs one.
    struct ParsedLine {
        std::string text;
        std::vector<bullet_script::Command> commands;
    };
    static constexpr size_t kMaxParsedLines = 256;
    std::shared_ptr<const ParsedLine> parsedLine(const std::string& line);
    // Lists for a shot's projectiles, reused from shot to shot.
    static constexpr size_t kSpareShotLists = 4;
    std::vector<Ref<GameObject>> takeShotList();
    void giveBackShotList(std::vector<Ref<GameObject>> list);
    // Adds a shot's projectiles to cacheBullets: the newest kMaxCachedBullets stay.
    void cacheShot(const std::vector<Ref<GameObject>>& fired);

    std::unordered_map<std::string, std::shared_ptr<const ParsedLine>> parsedLines_;
    std::vector<std::vector<Ref<GameObject>>> spareShotLists_;
    // fullModeText as last cut into fullModeLines_.
    std::string fullModeSource_;
    std::vector<std::string> fullModeLines_;
    bool fullModeCut_ = false;
    HeldFire heldFire_ = HeldFire::None;
};

}  // namespace minicade

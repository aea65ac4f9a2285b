/*
 * Runs a weapon through its frames: it decides when an attack may start, pays its stamina,
 * animates the swing, deals contact damage and handles rage and repair. Each frame first checks
 * whether attacking is allowed and then looks for the rage key; the late step turns the weapon
 * while a swing is marked. Damage, critical chance and cool-down are worked out on demand from the
 * owner's skills, so skill changes count at once. The isSwing flag is shared with the player's
 * facing, and deactivation clears both it and the rage.
 */
#include "core/RunContext.h"
#include "core/Weapon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "core/ArmedEnemy.h"
#include "core/Fighter.h"
#include "core/GameManager.h"
#include "core/Health.h"
#include "services/NameMatch.h"
#include "core/Player.h"
#include "core/RageProjectile.h"
#include "core/Stamina.h"
#include "core/Trail.h"
#include "core/UIManagerView.h"
#include "inventory/ItemGrid.h"
#include "services/Util.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "skills/Skill.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

// Level tables are read with the level held to the table, so a level the templates did not
// foresee (weapon skills reach 8; saves may hold anything) reads the nearest entry.
template <class T>
T levelEntry(const std::vector<T>& table, int level) {
    // An empty table yields the type's zero value, so a weapon without a damage table adds no base
    // damage.
    if (table.empty()) return T{};
    // With three entries, level 8 reads index 2 and level -1 reads index 0.
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

// The bonus is added once when the level is reached and does not grow with further levels.
float levelBonus(int minimumLevel, float bonus, const Skill& skill, float value) {
    return skill.skillLevel >= minimumLevel ? value + bonus : value;
}

constexpr float kSwingSeconds = 0.5f;

bool containsEnemy(const std::string& name) { return containsIgnoringCase(name, "enemy"); }

Trail* childTrail(const GameObject& weapon) {
    for (Transform* child : weapon.transform().children())
        if (auto* trail = child->gameObject().componentInChildren<Trail>(true)) return trail;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- steps

void Weapon::onCreate() { SpriteRenderer = gameObject().component<minicade::SpriteRenderer>(); }

void Weapon::onStart() {
    animator = gameObject().component<Animator>();
    if (rageState) rageState->setActive(false);
    // Remembers the cool-down the weapon started with, before anything later in its life can alter
    // it.
    originalAttackCd = m_swingCoolDown;
    startLifeRoutines();
    lifeRoutinesStarted_ = true;
}

void Weapon::startLifeRoutines() {
    // The contact check, with fresh per-target records.
    Colliderable::onStart();
}

void Weapon::onActivate() {
    // Deactivation ended the life routines; the first activation leaves them to the start step.
    if (lifeRoutinesStarted_) startLifeRoutines();
}

void Weapon::onDeactivate() {
    // A weapon put away in mid-swing may never reach the end of Swing(), which normally clears
    // this flag. Left set, it would still count as swinging when taken out again, and the player's
    // facing would stay held.
    isSwing = false;
    if (Trail* trail = childTrail(gameObject())) trail->visible = false;
    // Rage does not outlive putting the weapon away: it is used up and the player's rage returns
    // to 0, just as when its time runs out.
    if (raging) {
        endRage();
        if (rageState) rageState->setActive(false);
    }
}

void Weapon::onFrame() {
    if (ArmedEnemy* enemy = ownerEnemy(); enemy && !enemy->weaponsMayAttack()) return;
    GameManager* game = RunContext::gameOf(engine());
    // Once the player is dead no weapon attacks, whoever owns it, and the rage key is not read
    // either.
    if (game && game->player && !game->player->isAlive) return;
    double now = time().time();
    // payStamina() must stay last in this chain because it spends as well as checks; placed
    // earlier, it would take stamina on frames where the cool-down or the key then prevents the
    // attack.
    if (now > startAttackDelay + swingCoolDown() && (autoAttack || attackKeyHeld()) &&
        swingCoolDown() < now - lastSwing && payStamina()) {
        lastSwing = now;
        NormalAttack();
        // Each attack during rage also launches a projectile. When rage runs out by time its
        // marker stays visible, and the first attack afterwards hides it here.
        if (raging) CreateFlamingSword(0);
        else if (rageState) rageState->setActive(false);
    }
    tryStartRage();
}

void Weapon::onLateFrame() {
    // An animator-driven swing sets the rotation itself, so the computed angle is only for weapons
    // without one.
    if (swingUsingAnimator || !isSwing) return;
    transform().localRotation(swingAngle(time().time() - lastSwing));
}

// Takes the seconds since the swing began and gives degrees. Facing right, the weapon first rises
// to 30 over 0.08 s (15 at 0.04 s), then follows -600 degrees a second counted from the start, so
// -120 at 0.2 s. Facing left gives 180 minus that angle, up to a full turn: 165 at 0.04 s. A
// weapon without an owner counts as facing right.
float Weapon::swingAngle(double sinceSwing) const {
    float t = static_cast<float>(sinceSwing);
    bool facingRight = !(owner && owner->transform().localScale().x < 0);
    if (t < 0.08f) return facingRight ? t * 30 / 0.08f : 180 - t * 30 / 0.08f;
    return facingRight ? t * -120 / 0.2f : t * 120 / 0.2f - 180;
}

bool Weapon::attackKeyHeld() const {
    Input& input = engine().system<Input>();
    switch (attackKey) {
        case Key::Mouse0: return input.mouseButton(0);
        case Key::Mouse1: return input.mouseButton(1);
        case Key::Mouse2: return input.mouseButton(2);
        default: return input.key(attackKey);
    }
}

bool Weapon::payStamina() {
    // A weapon without a cost, without an owner or whose owner has no Stamina attacks for free.
    // Otherwise the full cost must be there, and spending down to exactly 0 is allowed.
    if (attackDecreaseStamina <= 0 || !owner) return true;
    Stamina* stamina = owner->component<Stamina>();
    if (!stamina) return true;
    if (stamina->value() - attackDecreaseStamina < 0) return false;
    stamina->value(stamina->value() - attackDecreaseStamina);
    return true;
}

// ---------------------------------------------------------------- attack and swing

void Weapon::NormalAttack() {
    resetCollideTimes();
    if (cameraShakeOnAttack) startRoutine(Util::cameraShake("CameraImpulseSource"));
    // Effects are played by name at the weapon's position, as the sound manager would.
    if (!attackSoundName.empty())
        engine().system<AudioSystem>().playClipAtPoint(attackSoundName, transform().position(), 1);
}

Routine Weapon::Swing() {
    if (weaponSwing && swingUsingAnimator && animator) animator->setTrigger("Swing");
    if (handSwing && handAnimator) handAnimator->setTrigger("Swing");
    // With neither kind of swing enabled the routine ends before isSwing is set, so such a weapon
    // never holds the player's facing.
    if (!weaponSwing && !handSwing) co_return;
    if (showTrailWhenAttack) startRoutine(ShowTrail(kSwingSeconds));
    isSwing = true;
    co_await wait(kSwingSeconds);
    isSwing = false;
}

Routine Weapon::ShowTrail(float duration) {
    // Held as a Ref because the trail may be destroyed during the wait.
    Ref<Trail> trail = childTrail(gameObject());
    if (!trail) co_return;
    trail->visible = true;
    co_await wait(duration);
    if (trail) trail->visible = false;
}

// ---------------------------------------------------------------- derived numbers

Fighter* Weapon::ownerFighter() const { return owner ? owner->component<Fighter>() : nullptr; }

ArmedEnemy* Weapon::ownerEnemy() const { return owner ? owner->component<ArmedEnemy>() : nullptr; }

bool Weapon::ownerIsNamedEnemy() const { return owner && containsEnemy(owner->name()); }

// The percentage scales only the table's entry, and the flat bonus is added afterwards: an entry
// of 10 with 0.5 and a flat 3 gives 1.5 * 10 + 3 = 18. Fractions are cut off.
int Weapon::damagePoint() {
    Fighter* fighter = ownerFighter();
    double percent = 1.0 + (fighter ? skillTotal(fighter->skills, "attack_percent") : 0.f);
    int flat = fighter ? skillWholeTotal(fighter->skills, "attack_value") : 0;
    // A skill with the weapon's own name sets weaponLevel, so asking for the damage also updates
    // the level that pushForceOfLevel() reads. Without such a skill the stored level stays.
    if (std::optional<int> level = fighter ? skillLevel(fighter->skills, name) : std::nullopt) weaponLevel = *level;
    return truncateTowardZero(percent * levelEntry(levelsDamagePoint, weaponLevel) + flat);
}

float Weapon::criticalProbability() const {
    Fighter* fighter = ownerFighter();
    return _criticalProbability + (fighter ? skillTotal(fighter->skills, "critical_percent") : 0.f);
}

// Skills add up to an attack rate that divides the base cool-down: 0.5 s with an attack speed of
// 0.25 becomes 0.5 / 1.25 = 0.4 s. The three named bonuses each count only for the weapon of the
// same name.
float Weapon::swingCoolDown() const {
    Fighter* fighter = ownerFighter();
    float rate = 1 + (fighter ? skillTotal(fighter->skills, "attack_speed") : 0.f);
    rate = findSkillAndApply("amulet", rate, [](const Skill& s, float v) { return levelBonus(3, 0.2f, s, v); }, true);
    rate = findSkillAndApply("throwing_gossip", rate, [](const Skill& s, float v) { return levelBonus(5, 0.2f, s, v); },
                             true);
    rate = findSkillAndApply("icepick_gun", rate, [](const Skill& s, float v) { return levelBonus(8, 0.3f, s, v); },
                             true);
    // Negative speed skills could bring the rate to zero or below: keep the base cooldown then.
    if (!(rate > 0) || !std::isfinite(rate)) return m_swingCoolDown;
    return m_swingCoolDown / rate;
}

float Weapon::pushForceOfLevel() const { return levelEntry(pushForce, weaponLevel); }

float Weapon::findSkillAndApply(std::string_view skillName, float value, const SkillRule& apply,
                                bool needWeaponEqualsSkillName) const {
    // With the flag set, the skill affects only the weapon it is named after. A missing owner,
    // skill or rule also returns the value unchanged.
    if (needWeaponEqualsSkillName && name != skillName) return value;
    Fighter* fighter = ownerFighter();
    const Skill* skill = fighter ? findSkill(fighter->skills, skillName) : nullptr;
    return skill && apply ? apply(*skill, value) : value;
}

// ---------------------------------------------------------------- contact damage

bool Weapon::canDamage(Collider& coll) {
    const GameObject& target = coll.gameObject();
    if (!target.compareTag("Fighter")) return false;
    // Any fighter not named "Player" falls under canDamageEnemy, so the two flags decide which
    // side the weapon can hurt.
    return target.name() == "Player" ? canDamagePlayer : canDamageEnemy;
}

void Weapon::damage(Collider& coll) {
    Damag dmg(*this);
    coll.gameObject().send("ReceiveDamage", dmg, Require::Yes);
}

// ---------------------------------------------------------------- level and sprite

void Weapon::UpgradeWeapon() {
    // The level rises even when there is no sprite to show for it. Past the end of the sprite
    // list, levelEntry() keeps the last picture.
    ++weaponLevel;
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !SpriteRenderer || game->scene().weaponSprites.empty()) return;
    SpriteRenderer->sprite(levelEntry(game->scene().weaponSprites, weaponLevel));
}

void Weapon::SetWeaponLevel(int level) {
    weaponLevel = level;
    GameManager* game = RunContext::gameOf(engine());
    int count = game ? static_cast<int>(game->scene().weaponSprites.size()) : 0;
    Log::info("weapon level is {0}, GameManager.instance.weaponSprites.Count is {1}", weaponLevel, count);
    // The last sprite of the list is reached only by an upgrade.
    if (game && SpriteRenderer && weaponLevel >= 0 && weaponLevel < count - 1)
        SpriteRenderer->sprite(game->scene().weaponSprites[static_cast<size_t>(weaponLevel)]);
}

// ---------------------------------------------------------------- rage

void Weapon::tryStartRage() {
    // The weapon must be allowed to rage and not be raging already, so pressing R again neither
    // restarts nor extends a running rage.
    if (raging || !CanRageSkill || !engine().system<Input>().keyDown(Key::R)) return;
    raging = true;
    if (rageState) rageState->setActive(true);
    rageRoutine_ = startRoutine(WaitingForRestRageSkill());
}

Routine Weapon::WaitingForRestRageSkill() {
    co_await wait(ragingTime);
    endRage();
}

void Weapon::endRage() {
    // The permission is used up when rage ends, so it has to be granted again before the next one.
    CanRageSkill = false;
    raging = false;
    GameManager* game = RunContext::gameOf(engine());
    if (game && game->player) game->player->rage = 0;
    // Notified last, so that listeners already see the player's rage at 0.
    if (game) game->OnUIChange();
}

void Weapon::CreateFlamingSword(float startPositionJitter) {
    if (!flamingSword) {
        Log::warning("weapon '{0}': no rage projectile template", name);
        return;
    }
    // Templates have no place of their own here; the projectile starts at the weapon.
    GameObject& created = engine().instantiate(flamingSword, transform().position());
    RageProjectile* projectile = created.component<RageProjectile>();
    if (!projectile) {
        Log::warning("weapon '{0}': the rage projectile template has no projectile component", name);
        return;
    }
    // The rage projectile builds its damage from this weapon, like any other shot.
    projectile->launchedBy(owner, Ref<GameObject>(gameObject()), startPositionJitter, 3.2f);
}

// ---------------------------------------------------------------- repair

void Weapon::repair() {
    InventorySystem::ItemGrid* bag = InventorySystem::ItemGrid::Instance;
    // A repair item of -1 marks a weapon that cannot be repaired.
    if (repairItemId == -1 || !bag || bag->loadedItems.Count() == 0) return;
    Health* wear = wearCounter();
    // Repairs only when the whole amount fits with room to spare, so the value cannot pass its
    // maximum. With a maximum of 100 and an amount of 20, 79 would become 99, but 80 is refused.
    if (!wear || wear->value() >= wear->maxValue - kRepairAmount) return;
    // Spending comes after the other checks, so no item is lost on a repair that would not happen.
    if (!bag->spendOne(repairItemId)) return;
    wear->value(wear->value() + kRepairAmount);
    if (GameManager* game = RunContext::gameOf(engine()); game && game->UIManager) game->UIManager->UIUpdate();
}

Health* Weapon::wearCounter() const {
    // Stamina derives from Health, so it turns up in this search too and has to be passed over;
    // otherwise a repair could refill stamina instead of wear.
    for (Health* h : gameObject().componentsOfType<Health>())
        if (!dynamic_cast<Stamina*>(h)) return h;
    return nullptr;
}

}  // namespace minicade

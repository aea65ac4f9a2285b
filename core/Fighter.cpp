/*
 * Keeps a fighter's hit points and plays what goes with their changes. A "ReceiveDamage" message
 * is filtered by element, then by an immunity window; an accepted hit lowers the points and starts
 * the visual routines, and at zero points the fighter dies and drops loot. The regeneration
 * routine restores points through Heal. The routines tint the sprite through the shared
 * spriteColor, which is written to the renderer late in every frame. HUD and text calls go through
 * the run's game manager and are skipped without one.
 */
#include "core/Fighter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "core/GameManager.h"
#include "core/LootDrop.h"
#include "core/RunContext.h"
#include "core/UIManagerView.h"
#include "services/Util.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "skills/SkillLookup.h"

namespace minicade {

namespace {

UIManagerView* hud(Engine& engine) {
    GameManager* game = RunContext::gameOf(engine);
    return game ? game->UIManager.get() : nullptr;
}

void refreshHud(Engine& engine) {
    if (GameManager* game = RunContext::gameOf(engine)) game->OnUIChange();
}

void showText(Engine& engine, const std::string& msg, int fontSize, Color color, Vec3 position, Vec3 motion,
              float duration) {
    if (GameManager* game = RunContext::gameOf(engine))
        game->ShowText(msg, fontSize, color, position, motion, duration);
}

// A hit with no element is never blocked, not even by All; a Fire hit is blocked by Fire or All.
bool immuneTo(Damag::ElementType immune, Damag::ElementType hit) {
    using E = Damag::ElementType;
    return hit != E::None && (immune == hit || immune == E::All);
}

}  // namespace

Fighter::Fighter() { handle("ReceiveDamage", &Fighter::ReceiveDamage); }

void Fighter::hitPoint(int value) {
    _hitPoint = value;
    hpChanged.invoke();
}

// The percentage scales the base only, not the flat bonus: base 100 with totals of 0.5 and 15
// gives 150 + 15 = 165.
int Fighter::maxHitPoint() const {
    double percent = 1.0 + skillTotal(skills, "max_hp_percent");
    // Each term is already clamped to the int range; their sum saturates too.
    return saturatingSum(truncateTowardZero(percent * _maxHitPoint), skillWholeTotal(skills, "max_hp"));
}

void Fighter::maxHitPoint(int base) {
    _maxHitPoint = base;
    refreshHud(engine());
}

// The colour found here becomes the one that blinking and deactivation return to, so call this
// while the sprite is untinted.
void Fighter::reset() {
    animator = gameObject().component<Animator>();
    animatorEnabledOriginal = animator ? animator->enabled() : true;
    spriteRenderer = gameObject().component<minicade::SpriteRenderer>();
    if (spriteRenderer) spriteNormalColor = spriteColor = spriteRenderer->color();
}

void Fighter::onStart() {
    reset();
    if (enableHpRegen) startRoutine(keepHpRegen());
    hitPoint(maxHitPoint());
    if (showHpAtScreenBottom)
        if (UIManagerView* ui = hud(engine())) ui->showBottomHpBar(this);
}

// Routines end with deactivation, so a blink or damage animation cut short is undone here;
// otherwise the fighter would come back red.
void Fighter::onDeactivate() {
    spriteColor = spriteNormalColor;
    if (spriteRenderer) spriteRenderer->color(spriteColor);
    if (damagedAnimation) damagedAnimation->setActive(false);
}

// Overwrites any colour set directly on the renderer; to tint the fighter, change spriteColor.
void Fighter::onLateFrame() {
    if (spriteRenderer) spriteRenderer->color(spriteColor);
}

void Fighter::ReceiveDamage(Damag dmg) {
    if (immuneTo(immuneElementType, dmg.elementType)) return;
    double now = time().time();
    // Only an accepted hit restarts the window. With an ImmuneTime of 0.5, a hit at 10.0 lands,
    // one at 10.3 is dropped and one at 10.5 lands.
    if (now - lastImmune >= ImmuneTime) {
        recentDamages.push_back(dmg);
        lastImmune = lastDamagedTime = now;
        hitPoint(hitPoint() - dmg.damageAmount);
        if (enablePushWhenDamaged) {
            // Distance doesn't weaken the push: an offset of (3, 4) with force 10 gives (6, 8).
            // Depth is left out, keeping the push in the plane.
            Vec3 away = transform().position() - dmg.origin;
            pushDirection = Vec3(away.x, away.y, 0).normalized() * dmg.pushForce;
        }
        if (animator) animator->setTrigger("Damaged");
        if (damagedAnimation) startRoutine(ShowDamagedAnimation());
        startRoutine(blink(1, 0.2f));
        if (damagedParticle) damagedParticle->play();
        showDamageNumber(dmg);
        startRoutine(showGunHit());
        startRoutine(Util::cameraShake("CameraImpulseSource"));
    }
    // Checked even when the window dropped the hit, so points brought to zero elsewhere also lead
    // to death here. isAlive, cleared by Death, keeps death and loot to one time.
    if (hitPoint() <= 0 && isAlive) {
        hitPoint(0);
        Death(true);
        DropItem();
    }
}

void Fighter::showDamageNumber(const Damag& dmg) {
    Random& random = engine().random();
    float dx = random.range(-0.2f, 0.2f);
    float dy = random.range(-0.2f, 0.2f);
    Vec3 at = transform().position() + Vec3(dx, dy, 0);
    std::string text = "-" + std::to_string(dmg.damageAmount);
    if (dmg.isCritical)
        showText(engine(), text, 20, Color::red(), at, {0, 0.5f, 0}, 0.6f);
    else
        showText(engine(), text, 10, Color::white(), at, {0, 0.3f, 0}, 0.3f);
}

void Fighter::Death(bool destroy) {
    isAlive = false;
    if (showHpAtScreenBottom)
        if (UIManagerView* ui = hud(engine())) ui->hideBottomHpBar();
    if (ParticleEffect* particle = deathParticle.get()) {
        particle->play();
        if (!destroy) return;
        if (spriteRenderer) spriteRenderer->enabled(false);
        // The object outlives its hidden sprite so the effect can play out: a 1.5 s effect means
        // removal after 3.5 s, a non-finite duration after 2 s.
        float duration = std::isfinite(particle->duration()) ? std::max(0.f, particle->duration()) : 0.f;
        engine().destroy(gameObject(), duration + 2);
    } else if (destroy) {
        engine().destroy(gameObject());
    }
}

void Fighter::DropItem() {
    if (auto* loot = gameObject().component<LootDrop>()) loot->DropLoot();
}

void Fighter::Heal(int healingAmount) {
    startRoutine(showHealIcon());
    const std::string text = "+" + std::to_string(healingAmount);
    showText(engine(), text, 30, Color::green(), transform().position(), {0, 0.5f, 0}, 0.5f);
    // At full health the icon and number still appear, but the points and the HUD are left alone.
    if (hitPoint() == maxHitPoint()) return;
    hitPoint(hitPoint() + healingAmount);
    // Healing 10 at 95 of 100 sets 105, then 100, so hpChanged listeners are called twice.
    if (hitPoint() > maxHitPoint()) hitPoint(maxHitPoint());
    refreshHud(engine());
}

// The base rises by the amount alone: the percentage skills apply to it at every read, so
// adding them in here as well would compound them with each increase.
void Fighter::increaseMaxHp(int amount) {
    maxHitPoint(saturatingSum(_maxHitPoint, amount));
    // Current points rise by the plain amount, while the maximum may rise by more: with a 0.5
    // percentage total, 20 adds 30 to the maximum and 20 here.
    hitPoint(saturatingSum(hitPoint(), amount));
}

Routine Fighter::blink(int count, float interval) {
    if (!spriteRenderer) co_return;
    for (int i = 0; i < count; ++i) {
        spriteColor = Color::red();
        if (spriteRenderer) spriteRenderer->color(spriteColor);
        co_await wait(interval);
        spriteColor = spriteNormalColor;
        if (spriteRenderer) spriteRenderer->color(spriteColor);
        co_await wait(interval);
    }
}

Routine Fighter::ShowDamagedAnimation() {
    // Holds on to the object that was switched on, so the same one is switched off even if
    // damagedAnimation is reassigned during the wait.
    Ref<GameObject> shown = damagedAnimation;
    if (!shown) co_return;
    shown->setActive(true);
    co_await wait(0.2);
    if (shown) shown->setActive(false);
}

Routine Fighter::showGunHit() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->scene().gunHit) co_return;
    GameObject& flash = engine().instantiate(game->scene().gunHit, gameObject());
    // A timed destroy rather than a wait: the flash must go even if this fighter is switched off
    // (and its routines ended) within the 0.1 s.
    engine().destroy(flash, 0.1f);
}

Routine Fighter::showHealIcon() {
    UIManagerView* ui = hud(engine());
    if (!ui || !ui->healIconTemplate()) co_return;
    Ref<GameObject> icon = engine().instantiate(ui->healIconTemplate(), gameObject());
    constexpr float kShownFor = 2;
    // Scheduled up front, so the icon goes even if this routine ends early.
    engine().destroy(*icon, kShownFor);
    Ref<minicade::SpriteRenderer> iconSprite = icon->component<minicade::SpriteRenderer>();
    double start = time().time();
    while (icon) {
        float t = static_cast<float>(time().time() - start);
        if (t >= kShownFor) break;
        // Halfway, at 1 s, the icon sits 0.2 above the fighter at half opacity.
        float rise = lerp(0.15f, 0.25f, std::min(1.f, t / kShownFor));
        icon->transform().position(transform().position() + Vec3(0, rise, 0));
        // The icon itself is drawn on top and fades out.
        if (iconSprite) {
            iconSprite->sortingOrder(99);
            iconSprite->color(iconSprite->color().withAlpha(1 - t / kShownFor));
        }
        co_await nextFrame();
    }
}

Routine Fighter::keepHpRegen() {
    while (true) {
        // A broken interval (negative, NaN) ticks every frame rather than stalling the routine.
        co_await wait(std::isfinite(hpRegenCd) ? hpRegenCd : 0.f);
        // Skills are read afresh after each wait, so one gained mid-run takes effect without a
        // restart. Its interval counts from the next wait: with hpRegenCd at 5 and a skill
        // interval of 2, the first heal ends the 5 s wait and later ones follow every 2 s.
        std::optional<Regeneration> regen = regeneration(skills);
        if (!regen) continue;
        if (regen->interval > 0)
            hpRegenCd = static_cast<float>(regen->interval);
        else if (!std::exchange(warnedRegenInterval_, true))
            Log::warning("{0}: hp_regen interval {1} is not positive; keeping {2} s", gameObject().name(),
                         regen->interval, hpRegenCd);
        Heal(truncateTowardZero(regen->amount));
    }
}

}  // namespace minicade

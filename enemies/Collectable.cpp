/*
 * Turns trigger contacts with the player into hints and collection. Entering shows the hints and
 * tries to collect, staying tries again, and leaving hides the hints. tryCollect checks that
 * collection is enabled and asked for, then calls OnCollect directly or starts absorb(), which
 * calls it on arrival. OnCollect uses or files the item, and only a success sets collected, which
 * blocks repeats. Deactivation and destruction also take the label away, since it belongs to a
 * pool and not to the item.
 */
#include "enemies/Collectable.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "enemies/LootContainer.h"
#include "inventory/ItemGrid.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/TextLabel.h"
#include "ui/AudioManager.h"
#include "ui/FloatingText.h"
#include "ui/FloatingTextManager.h"
#include "ui/UIManager.h"

namespace minicade {

namespace {

constexpr float kAbsorbStep = 0.04f;
constexpr float kAbsorbInterval = 0.05f;
constexpr float kAbsorbArrival = 0.05f;
// How often a pickup that no bag takes says so while the player stands on it.
constexpr double kRefusalInterval = 2;

UIManager* hud(Engine& engine) {
    GameManager* game = RunContext::gameOf(engine);
    return UIManager::of(game);
}

}  // namespace

// The player is recognised by object name alone, so renaming that object would stop pickups and
// hints.
bool Collectable::isPlayer(const Collider& coll) { return coll.gameObject().name() == "Player"; }

Player* Collectable::player() const { return RunContext::playerOf(engine()); }

void Collectable::OnCollide(Collider&) {}
void Collectable::use() {}

void Collectable::onStart() {
    Colliderable::onStart();
    if (enableCollectDelay > 0) {
        // Collection stays off until the routine turns it on; with a delay of 0 enableCollect
        // keeps its configured value.
        enableCollect = false;
        startRoutine(waitForEnableCollect());
    }
}

Routine Collectable::waitForEnableCollect() {
    co_await wait(enableCollectDelay);
    enableCollect = true;
}

// ---------------------------------------------------------------- the trigger

void Collectable::onContactEnter(Collider& other) {
    if (!isPlayer(other)) return;
    showNearbyHints();
    tryCollect(other);
}

// Repeated while contact lasts, so an interact key pressed after entering, or a collect delay that
// runs out meanwhile, still collects.
void Collectable::onContactStay(Collider& other) { tryCollect(other); }

void Collectable::onContactExit(Collider& other) {
    if (isPlayer(other)) hideNearbyHints();
    if (resetCollectedWhenTriggerExit) collected = false;
}

void Collectable::showNearbyHints() {
    UIManager* ui = hud(engine());
    if (enableDisplayText && !displayText && ui) {
        displayText = ui->ShowText(gameObject().name(), 25, Color::white(), transform().position(), {}, 1000000.f);
        // Remembered so that hideLabel can tell whether the pool, and with it the raw displayText
        // pointer, still exists.
        labelPool_ = ui->floatingTextManager;
    }
    if (enableShowTooltip && !tooltipInstance && tooltipPrefab) {
        if (Player* p = player()) {
            GameObject& tip = engine().instantiate(tooltipPrefab, p->gameObject());
            tip.transform().localPosition({0, 0.25f, 0});
            tooltipInstance = tip;
        }
    }
    showInteractButton(true);
}

void Collectable::hideNearbyHints() {
    hideLabel();
    if (tooltipInstance) engine().destroy(*tooltipInstance);
    tooltipInstance = {};
    showInteractButton(false);
}

void Collectable::hideLabel() {
    if (!displayText) return;
    // The pool may have handed an expired label to someone else: hide it only while it is ours.
    FloatingText* label = displayText;
    // Cleared before the checks below, so a second call, as from onDestroy after onDeactivate,
    // does nothing.
    displayText = nullptr;
    if (!labelPool_) return;
    labelPool_ = {};
    // The label counts as ours only while it is active and still shows this object's name.
    if (label->active && label->text && label->text->text() == gameObject().name()) label->Hide();
}

void Collectable::showInteractButton(bool on) {
    GameManager* game = RunContext::gameOf(engine());
    UIManager* ui = hud(engine());
    // The button appears only on mobile and only for items that need an interaction; those
    // collected by touch leave it alone.
    if (collideAutoCollect || !game || !game->isMobile || !ui || !ui->interactButton) return;
    ui->interactButton->setActive(on);
}

void Collectable::onDeactivate() {
    Colliderable::onDeactivate();
    hideLabel();
    if (tooltipInstance) engine().destroy(*tooltipInstance);
    tooltipInstance = {};
    // Reset so that a flight cut short by the deactivation cannot block a new one after the item
    // returns.
    absorbing_ = false;
}

void Collectable::onDestroy() {
    Colliderable::onDestroy();
    hideLabel();
}

// ---------------------------------------------------------------- collecting

bool Collectable::interacting() {
    UIManager* ui = hud(engine());
    return (ui && ui->pressedInteractKey) || engine().system<Input>().key(Key::E);
}

void Collectable::tryCollect(Collider& coll) {
    if (!isPlayer(coll)) return;
    bool interact = interacting();
    if (!enableCollect || !(interact || collideAutoCollect)) return;
    if (enableAbsorb) {
        // One flight at a time: a new one per physics step would pile up routines that all pull
        // the item, each faster than the last.
        if (!absorbing_) startRoutine(absorb(Ref<Collider>(coll)));
        return;
    }
    // The interaction may override collected only if the item permits it; a mere touch passes
    // false.
    OnCollect(coll, ignoreCollectedWhenInteracting && interact);
}

Routine Collectable::absorb(Ref<Collider> coll) {
    absorbing_ = true;
    while (coll) {
        // Read anew at each step, so the item follows a moving player.
        Vec3 target = coll->gameObject().transform().position();
        Vec3 here = transform().position();
        Vec3 to = target - here;
        float distance = to.length();
        if (distance < kAbsorbArrival) {
            // Cleared before OnCollect, which may refuse the item or destroy it; after a refusal
            // the next contact can start again.
            absorbing_ = false;
            OnCollect(*coll, false);
            co_return;
        }
        // From a distance of 0.10 the item moves to 0.06, then 0.02, which is under
        // kAbsorbArrival, and is collected. The arrival check also keeps the division below away
        // from zero.
        float step = std::min(kAbsorbStep, distance);
        transform().position(here + to * (step / distance));
        co_await wait(kAbsorbInterval);
    }
    absorbing_ = false;
}

void Collectable::OnCollect(Collider&, bool ignoreCollected) {
    double now = time().time();
    // With the default interval of 0.3 and a collection at 10.0, an interaction that may
    // re-collect is turned away at 10.2 and accepted at 10.5. Without that permission a collected
    // item stops here.
    if (collected && !(ignoreCollected && now - lastCollectTime >= minAdjacentCollectInterval)) return;
    if (!soundName.empty()) {
        if (GameObject* audio = engine().find("AudioManager"))
            if (auto* manager = audio->component<AudioManager>()) manager->PlayEffect(soundName, false);
    }
    if (autoUseWhenCollect)
        use();
    else if (itemId != -1 && !addToInventory())
        return;
    collected = true;
    lastCollectTime = now;
    afterCollected.invoke();
    if (auto* loot = gameObject().component<LootContainer>()) loot->DropLoot();
    if (destroyAfterCollect) {
        Log::debug("Destroy {0}", gameObject().name());
        hideNearbyHints();
        engine().destroy(gameObject());
    }
}

bool Collectable::addToInventory() {
    InventorySystem::ItemGrid* bag = InventorySystem::ItemGrid::Instance;
    if (bag) {
        // A full bag says so itself.
        if (!bag->AddItem(itemId, 1)) return false;
        if (UIManager* ui = hud(engine())) ui->UIUpdate();
        return true;
    }
    // The player stands on it: one reminder every few seconds, not every step.
    const double now = time().time();
    // lastRefusal_ starts far in the past, so the first refusal is reported at once; after one at
    // 5.0 the next message comes no earlier than 7.0.
    if (now - lastRefusal_ >= kRefusalInterval) {
        lastRefusal_ = now;
        Log::warning("no bag is carried here; item {0} from {1} stays where it lies", itemId, gameObject().name());
        if (GameManager* game = RunContext::gameOf(engine()))
            game->ShowText("没有背包", 28, Color::rgba8(255, 120, 90), transform().position(), {0, 1, 0}, 1.2f);
    }
    return false;
}

}  // namespace minicade

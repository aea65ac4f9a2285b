// The player's controls: the keys read every frame, the 0.05 s movement tick, the dodge, the
// hold inside the map's corners, and the post-hit immunity ending after all updates.
#include <cmath>

#include "core/EffectSounds.h"
#include "core/EnemySpawnerView.h"
#include "core/GameManager.h"
#include "core/MapEditorView.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "core/UIManagerView.h"
#include "inventory/InventoryManager.h"
#include "inventory/ItemGrid.h"
#include "core/Stamina.h"
#include "core/Trail.h"
#include "platform/camera/Camera.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/OnScreenJoystick.h"

namespace minicade {

namespace {

// Twenty ticks a second; movement, the pointer marker and the debug keys all advance at this pace.
constexpr float kMovementTick = 0.05f;
constexpr float kBorderCheckInterval = 0.1f;
// How far inside a crossed border the player is put back.
constexpr float kBorderInset = 0.35f;
// The mouse marker stays within this distance of the hand.
constexpr float kPointerReach = 1;
constexpr float kDodgeSpeedFactor = 4;
// The dodge's time unit when the player has no Trail; with one, the trail's own interval is used
// instead.
constexpr float kDodgeInterval = 0.025f;

}  // namespace

// ---------------------------------------------------------------- every frame

void Player::onFrame() { readKeys(); }

// Runs once per frame, and the one-shot actions use keyDown(), so holding a key does not repeat
// them.
void Player::readKeys() {
    Input& input = engine().system<Input>();
    if (input.keyDown(Key::Space)) startRoutine(dodge());
    if (input.keyDown(Key::Z) && flashLight) flashLight->setActive(!flashLight->activeSelf());
    if (input.keyDown(Key::Q)) ChangeWeapon(currentWeaponIndex + 1);
    if (input.keyDown(Key::F)) useHealingItem();
    // Read here rather than on the movement tick, which would miss most one-frame key presses.
    const bool control = input.keyHeldOrTapped(Key::LeftControl) || input.keyHeldOrTapped(Key::RightControl);
    // Control may be held or merely tapped in this frame, but S has to go down in this very frame,
    // so holding both keys saves once.
    if (control && input.keyDown(Key::S)) {
        if (MapEditorView* editor = RunContext::mapEditorOf(engine())) editor->saveMap();
        // Without an editor there is nothing that manages the map: writing would wipe the file.
        else Log::warning("no map editor in this scene; the map file is left as it is");
    }
}

void Player::useHealingItem() {
    using InventorySystem::InventoryManager;
    InventorySystem::ItemGrid* bag = InventorySystem::ItemGrid::Instance;
    if (!bag) {
        Log::info("healing item: no inventory is carried in this arena; nothing used");
        return;
    }
    // The item is spent before the healing, and a failed spend ends the method, so no hit points
    // are given without an item being paid.
    if (!bag->spendOne(InventoryManager::kHealingItemId)) return;
    Heal(InventoryManager::kHealingAmount);
    if (GameManager* game = RunContext::gameOf(engine()); game && game->UIManager) game->UIManager->UIUpdate();
}

// Immunity lasts until strictly more than ImmuneTime has passed since lastImmune. Aiming comes
// last, after the base class has done its own late step.
void Player::onLateFrame() {
    Mover::onLateFrame();
    if (isImmune && time().time() - lastImmune > ImmuneTime) disableImmune();
    aimWeapons();
}

// ---------------------------------------------------------------- movement tick

Routine Player::playerUpdate() {
    for (;;) {
        // Only movement depends on being alive. For a dead player the leftover push is cleared,
        // while the pointer, the sorting and the debug keys go on.
        if (isAlive)
            moveByInput();
        else
            pushDirection = {};
        placeMousePointer();
        // weaponAngle() takes the front of this list as the nearest enemy but does not sort it
        // itself. Sorting on the tick rather than per frame means its order can be up to a tick
        // old, and it is skipped when no weapon needs it.
        if (anyWeaponAutoTargets())
            if (EnemySpawnerView* spawner = EnemySpawnerView::instance) spawner->sortEnemiesByDistance(handPosition());
        debugKeys();
        co_await wait(kMovementTick);
    }
}

void Player::moveByInput() {
    Input& input = engine().system<Input>();
    float h = input.axisRaw("Horizontal"), v = input.axisRaw("Vertical");
    // The on-screen stick is read only when both key axes are exactly 0, so keys take precedence
    // over it.
    if (h == 0 && v == 0 && joyStick) {
        h = joyStick->horizontal();
        v = joyStick->vertical();
    }
    // Kept for dodge(), which moves along the input of the latest tick instead of reading the
    // controls itself.
    last_x_speed = h;
    last_y_speed = v;
    bool moving = Vec2(h, v).length() > 0;
    // The dust is started or stopped only when its state has to change, since this runs on every
    // tick.
    if (runningDust) {
        if (moving && !runningDust->isPlaying()) runningDust->play();
        if (!moving && runningDust->isPlaying()) runningDust->stop();
    }
    playRunSound(moving);
    // During a dodge the tick leaves the motor alone, so that ordinary input does not replace the
    // push dodge() gave.
    if (!isDodging) UpdateMotor({h, v, 0}, speedMultiple(), 0, 0.5f);
}

void Player::playRunSound(bool moving) {
    if (runSoundName.empty()) return;
    GameObject* holder = engine().find("AudioManager");
    auto* audio = holder ? holder->component<EffectSounds>() : nullptr;
    if (!audio) return;
    // Called on every tick: an effect that already plays is not started again.
    if (moving)
        audio->PlayEffect(runSoundName, true);
    else
        audio->StopEffect(runSoundName, true);
}

void Player::placeMousePointer() {
    GameObject* pointer = engine().find("MousePosition");
    Camera* camera = Camera::main(engine());
    if (!pointer || !camera) return;
    Vec2 mouse = engine().system<Input>().mousePosition();
    Vec3 handAt = handPosition();
    Vec3 world = camera->screenToWorldPoint({mouse.x, mouse.y, 0});
    // The depth is matched to the hand before the offset is measured; otherwise the camera's depth
    // would count towards the distance.
    world.z = handAt.z;
    Vec3 offset = world - handAt;
    // With a reach of 1, a mouse 3 units to the right of the hand puts the marker 1 unit to the
    // right, while one at 0.4 is followed exactly. Only offsets longer than the reach are
    // normalized, so a zero offset never is.
    Vec3 at = offset.length() <= kPointerReach ? world : handAt + offset.normalized() * kPointerReach;
    pointer->transform().position(at);
}

void Player::debugKeys() {
    Input& input = engine().system<Input>();
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    if (input.key(Key::F1)) {
        Vec2 mouse = input.mousePosition();
        Vec3 world = camera->screenToWorldPoint({mouse.x, mouse.y, 0});
        transform().position({world.x, world.y, 0});
    }
    if (input.key(Key::F2)) {
        Vec3 at = transform().position();
        Transform& view = camera->transform();
        // The camera keeps its own depth; taking the player's would move it into the plane of the
        // scene.
        view.position({at.x, at.y, view.position().z});
    }
}

// ---------------------------------------------------------------- dodge

Routine Player::dodge() {
    auto* stamina = gameObject().component<Stamina>();
    if (!stamina) {
        if (!warnedNoStamina_) Log::warning("{0}: no stamina, so no dodge", gameObject().name());
        warnedNoStamina_ = true;
        co_return;
    }
    // Exactly enough stamina suffices: 10 with a cost of 10 leaves 0 and dodges, while 9 ends here
    // with nothing spent.
    if (stamina->value() - dodgeStamina < 0) co_return;
    stamina->value(stamina->value() - dodgeStamina);
    isDodging = true;
    _speedMultiple = originalSpeedMultiple * kDodgeSpeedFactor;
    // Pushes at once instead of waiting for the next tick, which skips the motor while isDodging
    // is set. The raised speed multiple must therefore be in place before this call.
    UpdateMotor({last_x_speed, last_y_speed, 0}, speedMultiple(), 0, 0.5f);
    // Held as a Ref because the trail may be gone by the time the wait below ends; it is tested
    // again before it is switched off.
    Ref<Trail> trail = gameObject().component<Trail>();
    float interval = trail ? trail->generateTrailInterval : kDodgeInterval;
    if (trail) trail->visible = true;
    // The fast phase lasts four intervals, 0.1 s at the fallback of 0.025 s.
    co_await wait(interval * 4);
    isDodging = false;
    _speedMultiple = originalSpeedMultiple;
    if (trail) trail->visible = false;
    co_await wait(interval * 2);
}

// ---------------------------------------------------------------- map border

Routine Player::restrictInsideMapBorder() {
    for (;;) {
        keepInsideMapBorder();
        co_await wait(kBorderCheckInterval);
    }
}

// The two markers span the allowed rectangle, with y growing upwards, so the top-left marker holds
// the smallest x and the largest y. Each axis is corrected on its own, so leaving through a corner
// fixes both. With the right border at x = 10, a player at 10.2 is put back to 9.65, while one at
// exactly 10 stays.
void Player::keepInsideMapBorder() {
    GameManager* game = RunContext::gameOf(engine());
    if (!game || !game->scene().mapBorderTopLeftPoint || !game->scene().mapBorderBottomRightPoint) {
        if (!warnedNoMapBorder_) Log::warning("keeping inside the map: the map corner markers are missing");
        warnedNoMapBorder_ = true;
        return;
    }
    Vec3 topLeft = game->scene().mapBorderTopLeftPoint->transform().position();
    Vec3 bottomRight = game->scene().mapBorderBottomRightPoint->transform().position();
    Vec3 at = transform().position();
    Vec3 kept = at;
    if (at.x < topLeft.x) kept.x = topLeft.x + kBorderInset;
    if (at.x > bottomRight.x) kept.x = bottomRight.x - kBorderInset;
    if (at.y < bottomRight.y) kept.y = bottomRight.y + kBorderInset;
    if (at.y > topLeft.y) kept.y = topLeft.y - kBorderInset;
    // The position is written only when a border was crossed, so a player inside is not disturbed
    // ten times a second.
    if (kept.x != at.x || kept.y != at.y) transform().position(kept);
}

}  // namespace minicade

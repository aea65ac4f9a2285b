#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "core/GameManager.h"
#include "core/Player.h"
#include "core/RunContext.h"
#include "enemies/EnemySpawner.h"
#include "enemies/EnemyStageScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::main {

std::string vectorText(Vec3 v) {
    return "(" + numberText(v.x) + ", " + numberText(v.y) + ", " + numberText(v.z) + ")";
}

void Enemy::chasingTargetLocalOffset(Vec3 offset) {
    if (!chasePlayer) {
        chaseTargetPosition = transform().position() + offset;
        Log::debug("{0}, {1}, targetPos = {2}", vectorText(startingPosition), vectorText(_chasingTargetLocalOffset),
                   vectorText(chaseTargetPosition));
    }
    _chasingTargetLocalOffset = offset;
}

void Enemy::onCreate() {
    Mover::onCreate();
    templateSpeedMultiple_ = _speedMultiple;
    // The fighter takes its colours from the sprite at every reset, so the sprite's is the one kept.
    auto* sprite = gameObject().component<SpriteRenderer>();
    templateColor_ = sprite ? sprite->color() : spriteColor;
}

void Enemy::onStart() {
    Mover::onStart();
    if (chasePlayer)
        if (Player* player = RunContext::playerOf(engine())) playTransform = &player->transform();
    startingPosition = transform().position();
    CloseStateSprite();
    if (birthParticle) startRoutine(enemyBirth());
    stageChanged.addListener([this](int prev, int next) { startRoutine(stageChange(prev, next)); });
    startedOnce_ = true;
    reset(false);
}

void Enemy::reset(bool callParent) {
    if (callParent) Mover::reset(true);
    Transform& self = transform();
    hitBox = self.childCount() > 0 ? self.child(0).gameObject().component<minicade::BoxCollider>() : nullptr;
    hadHitBox_ = static_cast<bool>(hitBox);
    if (hitBox && !hitBox->enabled()) hitBox->enabled(true);
    arm();
}

void Enemy::onLateFrame() {
    if (!enableBehave) return;
    Fighter::onLateFrame();
    if (faceToMoveAngle) transform().rotation(moveAngle);
}

void Enemy::restoreTemplateState() {
    _speedMultiple = templateSpeedMultiple_;
    originalSpeedMultiple = templateSpeedMultiple_;
    spriteColor = spriteNormalColor = templateColor_;
    if (auto* sprite = gameObject().component<SpriteRenderer>()) sprite->color(templateColor_);
    striking = false;
    prepareStrike = false;
    chasing = false;
    _currentStageIdx = 0;
    // Culled or dead before it was pooled: whatever the culling switched off comes back on.
    if (spriteRenderer && spriteRendererEnabledOriginal) spriteRenderer->enabled(true);
    if (animator && animatorEnabledOriginal) animator->enabled(true);
    if (dropShadow) dropShadow->setActive(true);
}

bool Enemy::armed() const { return armedSinceActivation_; }

void Enemy::onDeactivate() {
    Mover::onDeactivate();
    armedSinceActivation_ = false;
    armedRoutines_.clear();
    endAllCutScenes();
}

void Enemy::onDestroy() {
    Mover::onDestroy();
    endAllCutScenes();
}

void Enemy::ensureArmed() {
    if (startedOnce_ && gameObject().activeInHierarchy() && !armed()) arm();
}

// Whatever armed the enemy before (its start, a pool reuse, a re-activation), the previous set
// is stopped first: exactly one set runs.
void Enemy::arm() {
    for (auto& r : armedRoutines_) r.stop();
    armedRoutines_.clear();
    armedSinceActivation_ = true;
    armRoutines();
}

double Enemy::waitSeconds(float seconds) { return std::isfinite(seconds) ? seconds : 0.0; }

void Enemy::addArmedRoutine(Routine routine) { armedRoutines_.push_back(startRoutine(std::move(routine))); }

namespace {
constexpr float kBehaviourTick = 0.05f;
constexpr int kTickPhases = 3;
constexpr float kAttackFreeze = 0.5f;
}  // namespace

void Enemy::armRoutines() {
    addArmedRoutine(updateMove());
    addArmedRoutine(enemyUpdate());
    addArmedRoutine(executeStages());
    addArmedRoutine(disableWhenOutOfScreen());
}

// A new stage takes over only once the running stage's script has finished. The stage is logged
// when it changes and each script is parsed when its text changes, so neither the line nor the
// warnings of a bad script repeat at every run of the same script.
Routine Enemy::executeStages() {
    std::optional<int> loggedStage;
    std::string parsedText;
    std::vector<StageCommand> script;
    bool parsed = false;
    for (;;) {
        if (stages.empty()) {
            co_await wait(0.5f);
            continue;
        }
        auto next = stageForHitPoints(stagesHpThreshold, static_cast<int>(stages.size()), static_cast<float>(hitPoint()));
        if (next && *next != _currentStageIdx) {
            int previous = _currentStageIdx;
            stageChanged.invoke(previous, *next);
            _currentStageIdx = *next;
        }
        if (loggedStage != _currentStageIdx) Log::info("stage {0}", _currentStageIdx);
        loggedStage = _currentStageIdx;
        int idx = std::clamp(_currentStageIdx, 0, static_cast<int>(stages.size()) - 1);
        if (!parsed || stages[static_cast<size_t>(idx)] != parsedText) {
            parsedText = stages[static_cast<size_t>(idx)];
            script = parseStageScript(parsedText);
            parsed = true;
        }
        // Only this routine replaces `script`, and only here, so it stays whole while a command waits.
        for (size_t i = 0; i < script.size(); ++i) {
            applyStageCommand(script[i].command);
            Log::debug("part {0}, command = {1}, duration = {2}", i, script[i].command, script[i].duration);
            co_await wait(script[i].duration);
        }
        co_await wait(0.5f);
    }
}

void Enemy::applyStageCommand(const std::string& command) {
    if (command == "onlyChase") {
        enableStrike = false;
        enableWeaponAttack = false;
    } else if (command == "strike") {
        enableStrike = true;
        enableWeaponAttack = false;
    } else if (command == "weaponAttack") {
        enableStrike = false;
        enableWeaponAttack = true;
    }
}

// The tint blends from the old stage's colour to the new one's in ten steps.
Routine Enemy::stageChange(int prevStage, int newStage) {
    const bool cutScene = enableBoosCameraCutScene;
    if (cutScene) beginCutScene(0.7f);
    co_await wait(0.3f);
    auto colourOf = [this](int stage) {
        return stage >= 0 && static_cast<size_t>(stage) < stagesColor.size() ? stagesColor[static_cast<size_t>(stage)]
                                                                             : spriteNormalColor;
    };
    Color from = colourOf(prevStage), to = colourOf(newStage);
    for (int step = 0; step < 10; ++step) {
        float t = static_cast<float>(step) * 0.1f;
        Color blend{lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t), lerp(from.a, to.a, t)};
        spriteColor = spriteNormalColor = blend;
        co_await wait(0.1f);
    }
    if (cutScene) endCutScene();
}

Routine Enemy::enemyUpdate() {
    co_await wait(0.2f);
    // Enemies made in the same frame (a wave, a pool's refill) would all tick in the same frame
    // and leave the frames between idle: each starts a third of a tick later than the one made
    // before it, so a crowd's ticks fall due over three frames.
    co_await wait(kBehaviourTick * static_cast<float>(1 + gameObject().instanceId() % kTickPhases) / kTickPhases);
    for (;;) {
        if (enableBehave) behaviourTick();
        co_await wait(kBehaviourTick);
    }
}

void Enemy::behaviourTick() {
    collidingWithPlayer = false;
    if (chasePlayer && playTransform) chaseTargetPosition = playTransform->position();
    if (!queryHitBox()) return;
    if (!isAlive) {
        if (clearPushDirectionAfterDeath) pushDirection = {};
        UpdateMotor(Vec3{}, 0, 0, kAttackFreeze);
        return;
    }
    if (enableStrike && strikeTick()) return;
    if (enableChasing) {
        ChasingTarget(chaseTargetPosition, static_cast<float>(normalChasingAngle));
        if (++normalChasingCount > maxNormalChasingCountBeforeChange) {
            normalChasingCount = 0;
            normalChasingAngle = engine().random().range(-normalChasingAngleRange, normalChasingAngleRange);
        }
    }
    aimHand();
}

// A template without a hit box chases on; one whose hit box was destroyed stops its tick here.
bool Enemy::queryHitBox() {
    if (!hitBox) return !hadHitBox_;
    if (!hitBox->inWorld()) return true;  // switched off (culled, dead): nothing overlaps it
    auto& physics = engine().system<PhysicsWorld>();
    // Most of a crowd stands far from the player: nothing the filter lets through comes near.
    if (!physics.mayTouch(reach(*hitBox), filter)) return true;
    // Only the slots the query wrote: the others were cleared when last read.
    const int found = physics.overlapCollider(*hitBox, filter, std::span<Collider*>(hits));
    for (int i = 0; i < found; ++i) {
        Collider*& slot = hits[static_cast<size_t>(i)];
        if (slot && slot->gameObject().compareTag("Fighter") && slot->gameObject().name() == "Player")
            collidingWithPlayer = true;
        slot = nullptr;
    }
    return true;
}

// A square around the box wherever it stands, however it is turned.
Rect Enemy::reach(const minicade::BoxCollider& box) {
    const Transform& t = box.transform();
    Vec2 at = t.position().xy();
    float r = box.reach(t.lossyScale().xy());
    return {at.x - r, at.y - r, 2 * r, 2 * r};
}

void Enemy::aimHand() {
    if (!enableAttackTargetPosition_ || !rotateHand || !hand) return;
    Vec3 to = attackTargetPosition - transform().position();
    float angle = std::atan2(to.y, to.x) * kRadToDeg;
    if (transform().localScale().x < 0) angle += 180;
    hand->transform().rotation(angle);
}

bool Enemy::strikeTick() {
    auto now = static_cast<float>(time().time());
    Vec3 here = transform().position();
    if (striking) {
        ChasingTarget(strikePosition, 0);
        if ((strikePosition - here).length() < minChaseDistance || now - strikeStartTime > strikeDuration) {
            striking = false;
            resetSpeed();
        }
        return true;
    }
    bool cooledDown = now - (strikeStartTime + strikeDuration) > strikeCooldown;
    if (cooledDown && chasing && (chaseTargetPosition - here).length() < strikeTriggerLength && !prepareStrike) {
        prepareStrike = true;
        prepareStrikeTime = now;
        UpdateMotor(Vec3{}, 0, 0, kAttackFreeze);
        spriteColor = prepareStrikeColor;
        return true;
    }
    if (!prepareStrike) return false;
    if (now - prepareStrikeTime > prepareStrikeDuration) {
        prepareStrike = false;
        striking = true;
        strikePosition = chaseTargetPosition;
        strikeStartTime = now;
        setSpeedByRatio(4);
        spriteColor = Color::white();
    }
    return true;
}

bool Enemy::targetAlive() const {
    Player* player = RunContext::playerOf(engine());
    return !player || player->isAlive;
}

void Enemy::driveToward(Vec3 target, float rotateAngle) {
    UpdateMotor(target - transform().position(), speedMultiple(), rotateAngle, kAttackFreeze);
}

void Enemy::ChasingTarget(Vec3 targetPos, float rotateAngle) {
    float d = (targetPos - transform().position()).length();
    if (minChaseDistance < d && d < chaseLength && targetAlive()) {
        if (d < triggerLength) chasing = true;
        if (chasing) {
            OpenStateSprite();
            if (!collidingWithPlayer) driveToward(targetPos, rotateAngle);
        } else {
            if (enableReturnToStartPosition) driveToward(startingPosition, 0);
            CloseStateSprite();
        }
    } else {
        if (enableReturnToStartPosition && (startingPosition - transform().position()).length() > 0.1f) {
            Log::debug("return to starting position");
            driveToward(startingPosition, 0);
        }
        chasing = false;
        CloseStateSprite();
    }
    if (d < minChaseDistance) UpdateMotor(Vec3{}, speedMultiple(), rotateAngle, kAttackFreeze);
}

}  // namespace minicade::main

/*
 * Builds the whole tap scene in one pass and wires its parts together. Art is registered first,
 * because the builders after it fetch sprites by name from the library. The ability needs the hero
 * to exist, as it hangs under it as a child. The run follows once hero, ability, save manager and
 * levels are there, since it takes references to all of them, and the interface comes last, built
 * from the run and the ability's sensor.
 */
#include "content/tap/TapScene.h"

#include "content/tap/TapArt.h"
#include "content/tap/TapEnemies.h"
#include "content/tap/TapHud.h"
#include "content/tap/TapRun.h"
#include "enemies/TapToDamageActors.h"
#include "enemies/TapToDamageCause.h"
#include "enemies/TapToDamageLife.h"
#include "enemies/TapToDamageMovement.h"
#include "enemies/TapToDamageSensor.h"
#include "platform/Engine.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/camera/Camera.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SaveManager.h"
#include "ui/AudioManager.h"

namespace minicade::content {

namespace {

constexpr Vec3 kCameraPosition{0, -0.5f, -10};
constexpr float kCameraHalfHeight = 5.5f;
constexpr const char* kClips[] = {"tap_hit", "tap_push", "tap_hurt", "tap_coin", "death", "click"};

SpritePtr sprite(Engine& engine, const char* name) { return engine.system<SpriteLibrary>().get(name); }

void buildGround(Engine& engine) {
    GameObject& o = engine.createObject("Ground");
    o.transform().position({0, kCameraPosition.y, 0});
    o.addComponent<SpriteRenderer>(sprite(engine, "tap_ground")).sortingOrder(-100);
}

// Falls in a straight line from 1 at t = 0 to 0 at t = 1, which makes the push strong at first and
// lets it die away.
float fading(float t) { return 1 - t; }

PushBackHeroAbility& buildAbility(Engine& engine, GameObject& hero) {
    GameObject& o = engine.createObject("PushBackAbility", &hero);
    o.layer(kTapHeroLayer);
    o.addComponent<CircleCollider>(kTapPushRadius).isTrigger(true);
    o.addComponent<Sensor>();
    GameObject& ring = engine.createObject("PushBackRing", &o);
    ring.addComponent<SpriteRenderer>(sprite(engine, "tap_ring")).sortingOrder(5);
    float across = sprite(engine, "tap_ring")->size().x;
    // Scales the ring until its width matches the collider's diameter, 2 * 2.8 = 5.6 units in the
    // parent's space; a sprite 4 units across would get a scale of 1.4.
    ring.transform().localScale(Vec3{1, 1, 1} * (2 * kTapPushRadius / across));
    auto& ability = o.addComponent<PushBackHeroAbility>();
    ability.duration = kTapPushDuration;
    ability.strength = kTapPushStrength;
    ability.speedChangeCurve = fading;
    ability.abilityVFX = ring;
    return ability;
}

GameObject& buildHero(Engine& engine) {
    // The name matters: loot pickups search for an object called Hero to fly to, and stay where
    // they are without one.
    GameObject& o = engine.createObject("Hero");
    o.layer(kTapHeroLayer);
    o.transform().position(kTapHeroPosition);
    o.transform().localScale({1.5f, 1.5f, 1});
    o.addComponent<SpriteRenderer>(sprite(engine, "hero")).sortingOrder(8);
    o.addComponent<CircleCollider>(0.35f);
    o.addComponent<Life>()._life = kTapHeroLife;
    o.addComponent<DamageEffect>();
    o.addComponent<Hero>();
    return o;
}

void buildAudio(Engine& engine) {
    auto& library = engine.system<AudioLibrary>();
    std::vector<AudioClipPtr> clips;
    // A clip the library lacks is left out, so the list can be shorter than kClips and positions
    // in the two need not match.
    for (const char* name : kClips)
        if (auto clip = library.get(name)) clips.push_back(clip);
    Template manager{"AudioManager", [clips](GameObject& o) { o.addComponent<AudioManager>().AudioClipArray = clips; }};
    engine.instantiate(manager);
}

}  // namespace

void buildTapScene(Engine& engine, const TapSceneOptions& options) {
    registerTapArt(engine);
    auto& physics = engine.system<PhysicsWorld>();
    // Walkers pass through one another; only the hero and the taps touch them.
    physics.ignoreLayerCollision(kTapEnemyLayer, kTapEnemyLayer);
    Camera::createMain(engine, kCameraPosition, kCameraHalfHeight, Color::rgba8(70, 110, 60));
    buildGround(engine);
    buildAudio(engine);
    auto& saves = engine.createObject("SaveManager").addComponent<SaveManager>();
    GameObject& hero = buildHero(engine);
    PushBackHeroAbility& ability = buildAbility(engine, hero);
    TapLevels levels = buildTapLevels(engine, options.levels.empty() ? tapLevelPlans() : options.levels);

    auto& run = engine.createObject("TapRun").addComponent<TapRun>();
    run.heroLife = *hero.component<Life>();
    run.heroMaxLife = kTapHeroLife;
    run.ability = ability;
    run.saves = saves;
    run.networkingEnabled = options.networking;
    run.sceneName = kTapSceneName;
    // The order must be kept, because the run reports a level's place in this list plus one as the
    // level number.
    for (DifficultyLevel* level : levels.levels) run.levels.emplace_back(*level);
    buildTapHud(engine, run, *ability.gameObject().component<Sensor>());
}

}  // namespace minicade::content

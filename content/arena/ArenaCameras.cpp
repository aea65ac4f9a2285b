#include "content/arena/ArenaCameras.h"

#include "core/ArenaSceneRefs.h"
#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/PostProcessVolume.h"

namespace minicade::content {

namespace {

// Priorities: the boss cameras sit one below the player's and take the view when raised by 2
// (the introduction, a stage change, a death, the portal reveal); the game manager keeps them
// disabled until then.
constexpr int kFollowPriority = 10;
constexpr int kBossPriority = 9;
// The boss close-up shows a little less of the arena.
constexpr float kBossViewSize = 4.5f;
constexpr float kPlayerShakeAmplitude = 0.15f;

VirtualCamera& virtualCamera(Engine& engine, const char* name, int priority, float size, GameObject* follow) {
    auto& v = engine.createObject(name).addComponent<VirtualCamera>();
    v.priority(priority);
    v.orthographicSize(size);
    v.follow(follow);
    return v;
}

PostProcessVolume& volume(Engine& engine, const char* name, float weight, int priority) {
    auto& v = engine.createObject(name).addComponent<PostProcessVolume>();
    v.weight(weight);
    v.priority(priority);
    return v;
}

PostProcessProfile mainLook() {
    PostProcessProfile p;
    p.colorGrading = {.enabled = true, .saturation = 10, .contrast = 5, .colorFilter = Color::white()};
    p.vignette = {.enabled = true, .intensity = 0.2f, .color = Color::black()};
    return p;
}

PostProcessProfile pausedLook() {
    PostProcessProfile p;
    p.colorGrading = {.enabled = true, .saturation = -80, .contrast = -10, .colorFilter = Color::white()};
    return p;
}

PostProcessProfile hurtLook() {
    PostProcessProfile p;
    p.colorGrading = {.enabled = true, .saturation = 0, .contrast = 0, .colorFilter = Color::rgba8(255, 200, 200)};
    p.vignette = {.enabled = true, .intensity = 0.45f, .color = Color::rgba8(160, 0, 0)};
    return p;
}

}  // namespace

void buildArenaVolumes(Engine& engine, ArenaSceneRefs& scene) {
    scene.volume = volume(engine, "MainVolume", 1, 0);
    // Both wait at weight 0: the player raises the hit flash for half a second after each hit;
    // the pause itself does not raise the paused look.
    scene.pauseVolume = volume(engine, "PauseVolume", 0, 1);
    scene.playerDamagedVolume = volume(engine, "PlayerDamagedVolume", 0, 2);
    scene.mainVolumeProfile = mainLook();
    scene.pauseVolumeProfile = pausedLook();
    scene.playerDamagedVolumeProfile = hurtLook();
}

ArenaCameras buildArenaCameras(Engine& engine, GameObject& player) {
    GameObject& main = engine.createObject("Main Camera");
    main.tag("MainCamera");
    main.transform().position({player.transform().position().x, player.transform().position().y, -10});
    auto& camera = main.addComponent<Camera>();
    camera.orthographicSize(kArenaViewSize);
    camera.backgroundColor(Color::rgba8(24, 28, 36));
    engine.system<CameraRig>();
    // Hits on any fighter shake the view a little; hits on the player, a little more.
    engine.createObject("CameraImpulseSource").addComponent<ImpulseSource>();
    auto& playerShake = engine.createObject("PlayerCameraImpulseSource").addComponent<ImpulseSource>();
    playerShake.amplitude = kPlayerShakeAmplitude;

    ArenaCameras cameras;
    cameras.follow = virtualCamera(engine, "PlayerCamera", kFollowPriority, kArenaViewSize, &player);
    cameras.boss = virtualCamera(engine, "BossCamera", kBossPriority, kBossViewSize, nullptr);
    cameras.bossDeath = virtualCamera(engine, "BossDeathCamera", kBossPriority, kBossViewSize, nullptr);
    return cameras;
}

}  // namespace minicade::content

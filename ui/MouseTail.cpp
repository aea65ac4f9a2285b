/*
 * Spawns the trail object once at start, then on each frame matches its active state to isOn and
 * moves it under the pointer. The pointer position goes from pixels to viewport shares, and from
 * there through a camera to a world point. The static conversions work without an instance, but
 * take the UI camera of the registered one when it has one.
 */
#include "ui/MouseTail.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace minicade {

MouseTail* MouseTail::Instance = nullptr;

namespace {

// The tail's camera: the instance's UI camera when it has one, else the main camera.
Camera* tailCamera() {
    if (MouseTail::Instance && MouseTail::Instance->uiCamera) return MouseTail::Instance->uiCamera.get();
    return Engine::exists() ? Camera::main(Engine::current()) : nullptr;
}

// A screen coordinate as a 0..1 share of the screen; a screen of no size counts as its origin.
float viewportShare(float value, float size) { return size > 0 ? clamp01(value / size) : 0.f; }

}  // namespace

void MouseTail::onCreate() { Instance = this; }

void MouseTail::onDestroy() {
    // A newer instance may have taken the slot by now, and the older one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void MouseTail::onStart() {
    if (!particle) {
        Log::info("ParticlePrefabs Non't Exists!");
        return;
    }
    GameObject& created = engine().instantiate(particle, transform().position());
    created.setActive(isOn);
    particleIns = created;
}

void MouseTail::onFrame() {
    if (!particle || !particleIns) return;
    if (particleIns->activeSelf() != isOn) particleIns->setActive(isOn);
    if (isOn) ShowTail();
}

void MouseTail::ShowTail() {
    Vec2 mouse = engine().system<Input>().mousePosition();
    pos = ScreenToWorldPoint({mouse.x, mouse.y, 0}, distance);
    if (particleIns) particleIns->transform().position(pos);
}

Vec3 MouseTail::ScreenToWorldPoint(Vec3 screenPos, float distance) {
    Vec2 screen = Engine::exists() ? Engine::current().system<Input>().screenSize() : Vec2{};
    return ScreenToWorldPoint(screenPos, screen.x, screen.y, distance);
}

Vec3 MouseTail::ScreenToWorldPoint(Vec3 screenPos, float width, float height, float distance) {
    // On an 800 x 600 screen the point (400, 900) gives shares of 0.5 and 1, the second clamped
    // from 1.5.
    Vec3 viewport{viewportShare(screenPos.x, width), viewportShare(screenPos.y, height), distance};
    Camera* camera = tailCamera();
    if (!camera) {
        // Shared by all calls, so a missing camera is logged once and not on each frame.
        static bool warned = false;
        if (!warned) Log::warning("MouseTail: no camera to place the trail; the viewport point is used as it is");
        warned = true;
        return viewport;
    }
    return camera->viewportToWorldPoint(viewport);
}

}  // namespace minicade

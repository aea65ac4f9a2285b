#include "core/Trail.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

namespace {
// Below this the loop would never wait; a broken interval leaves one after-image per frame.
constexpr float kMinimumInterval = 0.f;
}  // namespace

void Trail::onStart() {
    started_ = true;
    startRoutine(generateTrails());
}

void Trail::onActivate() {
    if (started_) startRoutine(generateTrails());
}

Routine Trail::generateTrails() {
    while (true) {
        float interval = generateTrailInterval > kMinimumInterval ? generateTrailInterval : kMinimumInterval;
        if (visible) {
            if (auto* renderer = gameObject().component<SpriteRenderer>()) startRoutine(createSpriteTrail(*renderer));
            co_await wait(interval);
        } else {
            co_await wait(interval / 2);
        }
    }
}

Routine Trail::createSpriteTrail(SpriteRenderer& renderer) {
    GameObject& image = engine().createObject("Trail");
    image.transform().position(renderer.transform().position());
    auto& copy = image.addComponent<SpriteRenderer>(renderer.sprite());
    copy.sortingLayer("Player");
    copy.sortingOrder(1);
    copy.color(trailColor);
    Ref<GameObject> imageRef(image);
    // A step of zero or less would never reach the end: such a trail fades in one step.
    float step = decreaseAlphaUnit > 0 ? decreaseAlphaUnit : startAlpha + 1;
    // The fade runs on this trail; should the trail be switched off first, the image still goes.
    int steps = startAlpha >= 0 ? static_cast<int>(std::min(startAlpha / step, 1000.f)) + 1 : 0;
    engine().destroy(image, steps * 0.05f + 0.05f);
    for (float f = startAlpha; f >= 0; f -= step) {
        if (!imageRef) co_return;
        copy.color(trailColor.withAlpha(f));
        co_await wait(0.05);
    }
    if (imageRef) engine().destroy(*imageRef);
}

}  // namespace minicade

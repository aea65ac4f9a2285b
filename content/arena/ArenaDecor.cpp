#include "content/arena/ArenaDecor.h"

#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/Cloud.h"
#include "ui/DropShadow.h"
#include "ui/Floating.h"
#include "ui/PositionBasedSpriteOrder.h"

namespace minicade::content {

namespace {

// The shadow sits a little above the sprite's lower edge, under the feet rather than below them.
constexpr float kShadowLift = 0.08f;
// Loot rises and sinks by about a tenth of a unit over a 256-frame cycle.
constexpr float kBobUnit = 0.003f;
constexpr int kCloudCount = 3;
// World units per second of a cloud of size 1; bigger ones drift slower.
constexpr float kCloudSpeed = 0.35f;
constexpr float kCloudAlpha = 0.35f;

}  // namespace

void decorateFigure(GameObject& figure) {
    figure.addComponent<DropShadow>().y_offset = kShadowLift;
    figure.addComponent<PositionBasedSpriteOrder>();
}

int standingOrder(float y) { return PositionBasedSpriteOrder::orderFor(y); }

void addBobbing(GameObject& pickup) { pickup.addComponent<Floating>().unit = kBobUnit; }

void placeClouds(Engine& engine) {
    GameObject& sky = engine.createObject("Clouds");
    const Vec3 starts[kCloudCount] = {{-8, 3, 0}, {2, -2, 0}, {9, 4, 0}};
    for (int i = 0; i < kCloudCount; ++i) {
        GameObject& o = engine.createObject("Cloud", &sky);
        o.transform().position(starts[i]);
        auto& r = o.addComponent<SpriteRenderer>(engine.system<SpriteLibrary>().get("cloud"));
        r.sortingLayer("Foreground");
        r.color(Color::white().withAlpha(kCloudAlpha));
        auto& cloud = o.addComponent<Cloud>();
        cloud._x_speed = kCloudSpeed;
        cloud.sizeRatio = 1.f + 0.25f * static_cast<float>(i);
        o.transform().localScale({cloud.sizeRatio, cloud.sizeRatio, 1});
    }
}

}  // namespace minicade::content

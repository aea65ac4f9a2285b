/*
 * Builds the template for a dropped coin or heart, whose pickup rests, then steps toward the
 * object named Hero each frame, and on arrival reports its kind to the TapRun and destroys itself.
 */
#include "content/tap/TapLoot.h"

#include "content/tap/TapRun.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade::content {

namespace {

class TapLootPickup : public Component {
public:
    TapLootKind kind = TapLootKind::Coin;

protected:
    void onFrame() override {
        rested_ += time().deltaTime();
        if (rested_ < kTapLootRestSeconds || collected_) return;
        GameObject* hero = engine().find("Hero");
        if (!hero) return;
        Vec3 to = hero->transform().position() - transform().position();
        float step = kTapLootFlySpeed * time().deltaTime();
        // It moves only while more than one step away, so it can't overshoot and the division
        // never meets a zero length. At 60 frames a second a step is 9 / 60 = 0.15 units.
        if (to.length() > step) {
            transform().position(transform().position() + to * (step / to.length()));
            return;
        }
        collected_ = true;
        if (TapRun* run = engine().findObjectOfType<TapRun>()) run->lootCollected(kind);
        engine().destroy(gameObject());
    }

private:
    float rested_ = 0;
    bool collected_ = false;
};

}  // namespace

Template tapLootTemplate(TapLootKind kind) {
    return {kind == TapLootKind::Coin ? "TapCoin" : "TapHeart", [kind](GameObject& o) {
                const char* sprite = kind == TapLootKind::Coin ? "coin" : "heart";
                o.addComponent<SpriteRenderer>(o.engine().system<SpriteLibrary>().get(sprite)).sortingOrder(20);
                o.addComponent<TapLootPickup>().kind = kind;
            }};
}

}  // namespace minicade::content

#pragma once
// Fading after-images of a sprite renderer: while `emitting`, a snapshot of the renderer (sprite,
// pose, flips, sorting) is taken every `interval` seconds of game time; each snapshot stays where
// it was taken and fades from `startAlpha` to nothing over `lifetime` seconds, tinted by `color`.
// The window backend draws the snapshots just under the source.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Sprite.h"

namespace minicade {

class SpriteRenderer;

class AfterImageTrail : public Component {
public:
    struct Snapshot {
        SpritePtr sprite;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        bool flipX = false, flipY = false;
        int sortingLayerIndex = 0;
        int sortingOrder = 0;
        float age = 0;
    };

    float interval = 0.025f;
    float lifetime = 0.3f;
    float startAlpha = 1;
    Color color = {0.2f, 0.5f, 0.7f, 1};
    bool emitting = false;
    // The renderer to copy; the one on this object when not set.
    Ref<SpriteRenderer> source;

    const std::vector<Snapshot>& snapshots() const { return snapshots_; }
    // The tint of a snapshot at its present age.
    Color colorOf(const Snapshot& s) const;

    void advance(float seconds);

protected:
    void onFrame() override;
    void onDeactivate() override { snapshots_.clear(); }

private:
    void snapshot();

    std::vector<Snapshot> snapshots_;
    float sinceLast_ = -1;
};

}  // namespace minicade

#pragma once
// The fading after-image trail of a swinging weapon: while `visible`, a copy of the object's
// sprite is left behind every generateTrailInterval seconds and fades out over a few steps.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace minicade {

class SpriteRenderer;

class Trail : public Component {
public:
    Color trailColor{0.2f, 0.5f, 0.7f, 1};
    float generateTrailInterval = 0.025f;
    float startAlpha = 1;
    float decreaseAlphaUnit = 0.2f;
    bool visible = false;

    // One after-image of `renderer`'s sprite where it stands now, fading by decreaseAlphaUnit
    // every 0.05 s, then destroyed.
    Routine createSpriteTrail(SpriteRenderer& renderer);

protected:
    void onStart() override;
    // The after-image loop runs for the object's life, so it starts again at every activation.
    void onActivate() override;

private:
    Routine generateTrails();
    bool started_ = false;
};

}  // namespace minicade

#pragma once
// A post-processing volume: a profile of colour grading and vignette, blended into the picture by
// `weight` (0 none, 1 all of it). Enabled volumes are applied in order of `priority` (then of
// creation), each moving the look from what the volumes before it made toward its own profile by
// its weight; the window backend draws the resulting look.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class Engine;

struct ColorGrading {
    bool enabled = false;
    float saturation = 0;   // -100 grey .. 0 unchanged .. 100
    float contrast = 0;     // -100 .. 100
    Color colorFilter = Color::white();  // multiplies the picture
};

struct Vignette {
    bool enabled = false;
    float intensity = 0;    // 0 .. 1
    Color color = Color::black();
};

struct PostProcessProfile {
    ColorGrading colorGrading;
    Vignette vignette;
};

// What the volumes together do to the picture.
struct PostProcessLook {
    float saturation = 0;
    float contrast = 0;
    Color colorFilter = Color::white();
    float vignetteIntensity = 0;
    Color vignetteColor = Color::black();
    bool operator==(const PostProcessLook&) const = default;
};

class PostProcessVolume : public Component {
public:
    float weight() const { return weight_; }
    // Clamped to 0..1 (NaN reads as 0).
    void weight(float w);
    int priority() const { return priority_; }
    void priority(int p) { priority_ = p; }
    PostProcessProfile& profile() { return profile_; }
    const PostProcessProfile& profile() const { return profile_; }

    static PostProcessLook look(Engine& engine);

private:
    float weight_ = 1;
    int priority_ = 0;
    PostProcessProfile profile_;
};

}  // namespace minicade

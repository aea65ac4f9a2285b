/*
 * Folds the volumes into one look from the lowest priority to the highest, each blending over the
 * result so far, so that a volume at weight 1 replaces the earlier values of the sections it
 * enables.
 */
#include "platform/render/PostProcessVolume.h"

#include <algorithm>

#include "platform/Engine.h"

namespace minicade {

namespace {
Color lerpColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
}  // namespace

void PostProcessVolume::weight(float w) { weight_ = w > 0 ? std::min(w, 1.f) : 0.f; }

PostProcessLook PostProcessVolume::look(Engine& engine) {
    auto volumes = engine.findObjectsOfType<PostProcessVolume>();
    // The sort is stable, so volumes of equal priority stay in the order the engine returned them.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority_ < b->priority_; });
    PostProcessLook look;
    for (const PostProcessVolume* v : volumes) {
        const float w = v->weight_;
        if (w <= 0) continue;
        if (const ColorGrading& g = v->profile_.colorGrading; g.enabled) {
            // Two volumes at weight 0.5, first with saturation 100 and then -100, give 50 and then
            // -25; in the other order the result is 25.
            look.saturation = lerp(look.saturation, g.saturation, w);
            look.contrast = lerp(look.contrast, g.contrast, w);
            look.colorFilter = lerpColor(look.colorFilter, g.colorFilter, w);
        }
        if (const Vignette& vg = v->profile_.vignette; vg.enabled) {
            look.vignetteIntensity = lerp(look.vignetteIntensity, clamp01(vg.intensity), w);
            look.vignetteColor = lerpColor(look.vignetteColor, vg.color, w);
        }
    }
    return look;
}

}  // namespace minicade

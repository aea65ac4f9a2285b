/*
 * Sums the global lights into one ambient colour and gives a single light's share at a point,
 * where a global light already counted in ambient() must not be added again.
 */
#include "platform/render/Light2D.h"

#include "platform/Engine.h"

namespace minicade {

Light2D::Ambient Light2D::ambient(Engine& engine) {
    Ambient a;
    for (Light2D* l : engine.findObjectsOfType<Light2D>()) {
        a.lit = true;
        if (!l->global()) continue;
        a.color.r += l->color_.r * l->intensity_;
        a.color.g += l->color_.g * l->intensity_;
        a.color.b += l->color_.b * l->intensity_;
    }
    return a;
}

Color Light2D::lightAt(Vec2 world) const {
    float k = intensity_;
    if (!global_) {
        float d = Vec2::distance(world, transform().position().xy());
        if (d >= radius_) return {0, 0, 0, 1};
        // With radius 3 and innerRadius 1, a point at distance 2 gets 1 - 1/2, half the intensity.
        if (d > innerRadius_ && radius_ > innerRadius_) k *= 1 - (d - innerRadius_) / (radius_ - innerRadius_);
    }
    return {color_.r * k, color_.g * k, color_.b * k, 1};
}

}  // namespace minicade

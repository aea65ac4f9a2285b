#pragma once
// A 2D light. A global light lights the whole scene evenly; a point light adds a circle of light
// of `radius` world units around its object, fading from full `intensity` inside `innerRadius` to
// nothing at `radius`. A scene with any enabled light is drawn dark where no light falls; a scene
// without lights is drawn fully lit.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class Engine;

class Light2D : public Component {
public:
    float intensity() const { return intensity_; }
    // Negative or NaN intensities become 0.
    void intensity(float v) { intensity_ = v > 0 ? v : 0.f; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    float radius() const { return radius_; }
    void radius(float r) { radius_ = r > 0 ? r : 0.f; }
    float innerRadius() const { return innerRadius_; }
    void innerRadius(float r) { innerRadius_ = r > 0 ? r : 0.f; }
    bool global() const { return global_; }
    void global(bool on) { global_ = on; }

    // The light reaching a point: the sum of the enabled lights, each channel capped at 1 when
    // drawn. `lit` is false when the scene has no enabled light at all (drawn as it is).
    struct Ambient {
        Color color{0, 0, 0, 1};
        bool lit = false;
    };
    static Ambient ambient(Engine& engine);
    // This light's contribution at a world point (its colour times its intensity times falloff).
    Color lightAt(Vec2 world) const;

private:
    float intensity_ = 1;
    Color color_ = Color::white();
    float radius_ = 3;
    float innerRadius_ = 0;
    bool global_ = false;
};

}  // namespace minicade

#pragma once
// An orthographic camera looking down the z axis. Its view is `orthographicSize` world units from
// the centre to the top edge, as wide as the screen's aspect makes it (the screen size comes from
// the Input system, which the window backend keeps up to date).
//
// Screen points are pixels with the origin at the bottom left; viewport points run from (0, 0) at
// the bottom left to (1, 1) at the top right. The z of a screen or viewport point is the distance
// in front of the camera: world z minus camera z.
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade {

class Engine;

class Camera : public Component {
public:
    struct Corners {
        Vec2 lowerLeft, upperRight;
    };

    float orthographicSize() const { return orthographicSize_; }
    // Ignored (with a log line) unless positive and finite.
    void orthographicSize(float halfHeight);
    Color backgroundColor() const { return backgroundColor_; }
    void backgroundColor(Color c) { backgroundColor_ = c; }

    // Width over height of the screen.
    float aspect() const;
    Vec2 screenSize() const;
    // Half the visible width and height in world units.
    Vec2 halfExtents() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // World points under the screen's bottom-left pixel (0, 0) and its top-right corner (width,
    // height); for a turned camera these are still those two screen corners.
    Corners screenCornersWorld() const;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
    // (in the order they were enabled); null when there is none.
    static Camera* main();
    static Camera* main(Engine& engine);
    // A new object "Main Camera", tagged "MainCamera", at `position`, whose camera shows
    // `halfHeight` world units above and below its centre over `background`.
    static Camera& createMain(Engine& engine, Vec3 position, float halfHeight, Color background);

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::rgba8(49, 77, 121);
};

}  // namespace minicade

#pragma once
// The full-screen map of the arena: the player's marker, one icon per activated teleporter and a
// fog mask from the exploration grid, refreshed each time it is shown; the wheel zooms it and a
// left-button drag pans it. Map coordinates run from 0 to 300 UI units over the floor.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace minicade {

class GameObject;
class Image;

class Map : public Component {
public:
    static constexpr float kMapUnits = 300;

    Ref<Image> mapImage;
    Ref<Image> maskImage;
    Template teleporterMapIcon;
    Ref<Image> playerMapPoint;
    float minDragUnit = 0.1f;
    float dragScaleRatio = 0.1f;
    float zoomScaleRatio = 0.4f;
    bool startDragging = false;
    Vec3 dragStartPos;
    Vec2 mapImageDragStartPos;

    Vec2 getPositionRatioInMap(Vec3 pos) const;
    const std::vector<Ref<GameObject>>& teleporterIcons() const { return icons_; }

    // The drag rule: pointer movement quantised to minDragUnit, scaled by dragScaleRatio.
    Vec2 dragOffset(Vec2 pointerDelta) const;

protected:
    void onActivate() override;
    void onFrame() override;

private:
    void placePlayer();
    void placeTeleporters();
    void paintFog();
    void zoom(float wheel);
    void drag();

    std::vector<Ref<GameObject>> icons_;
};

}  // namespace minicade

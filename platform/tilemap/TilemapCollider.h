#pragma once
// The collider of a tile map on the same object: every cell with a tile is solid (or a trigger),
// as boxes merged along each row. It follows the tile map's changes before the next query or step.
#include "platform/Ref.h"
#include "platform/physics/Collider.h"

namespace minicade {

class Tilemap;

class TilemapCollider : public Collider {
public:
    TilemapCollider() { followsShapeRevision_ = true; }

    void buildShapes(Vec2 scale, ShapeList& out) const override;

protected:
    uint64_t shapeRevision() const override;

private:
    Tilemap* tilemap() const;
    mutable Ref<Tilemap> tilemap_;
};

}  // namespace minicade

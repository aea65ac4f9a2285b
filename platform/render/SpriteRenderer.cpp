/*
 * Works out where a sprite lands in the world and holds the layer key that sorts it. spriteQuad()
 * turns size, pivot, flips, scale and rotation into four corners, and bounds() wraps those in an
 * upright rectangle. The layer's name and index are set together, so reading the index needs no
 * lookup.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <atomic>

#include "platform/Transform.h"
#include "platform/render/SortingLayers.h"

namespace minicade {

int SpriteRenderer::defaultLayerIndex() {
    static const int index = minicade::sortingLayerIndex("Default");
    return index;
}

uint64_t SpriteRenderer::nextSerial() {
    // Atomic, so renderers made on different threads still get distinct numbers; the first is 1.
    static std::atomic<uint64_t> counter = 0;
    return ++counter;
}

void SpriteRenderer::sortingLayer(std::string name) {
    sortingLayerIndex_ = minicade::sortingLayerIndex(name);
    sortingLayer_ = std::move(name);
}

SpriteQuad spriteQuad(const Sprite& sprite, Vec2 position, float rotationDegrees, Vec2 scale, bool flipX, bool flipY) {
    Vec2 size = sprite.size();
    // Mirroring turns the picture about its pivot, so the pivot stays where the object is.
    float px = flipX ? 1 - sprite.pivot.x : sprite.pivot.x;
    float py = flipY ? 1 - sprite.pivot.y : sprite.pivot.y;
    // With pivot.x 0.25, width 2 and flipX, px is 0.75 and the picture spans -1.5 to 0.5 instead
    // of -0.5 to 1.5.
    float x0 = -px * size.x, y0 = -py * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    // One turn for the four corners (rotate() would find its sine and cosine for each).
    const Vec2 turn = directionFromDegrees(rotationDegrees);
    SpriteQuad q;
    for (int i = 0; i < 4; ++i) {
        // Scaling before the turn stretches the picture along its own axes, not the world's.
        const Vec2 v{local[i].x * scale.x, local[i].y * scale.y};
        q.corners[i] = position + Vec2{v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
    }
    return q;
}

Rect SpriteRenderer::bounds() const {
    Vec3 p = transform().position();
    if (!sprite_) return {p.x, p.y, 0, 0};
    Vec3 s = transform().lossyScale();
    SpriteQuad q = spriteQuad(*sprite_, p.xy(), transform().rotation(), s.xy(), flipX_, flipY_);
    // Rotation or a negative scale can put any corner at an extreme, so all four are compared.
    float minX = q.corners[0].x, maxX = minX, minY = q.corners[0].y, maxY = minY;
    for (const Vec2& c : q.corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace minicade

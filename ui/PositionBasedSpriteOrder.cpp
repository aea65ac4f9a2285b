#include "ui/PositionBasedSpriteOrder.h"

#include <climits>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

int PositionBasedSpriteOrder::orderFor(float y) {
    // The product is taken in float, as the position is stored; the default rounding sends halves
    // to the even neighbour.
    double scaled = std::nearbyint(y * 100.f);
    // Far-off or broken positions must not reach the cast; they draw at the extremes.
    if (std::isnan(scaled)) return 0;
    if (scaled >= INT_MAX) return -INT_MAX;
    if (scaled <= -static_cast<double>(INT_MAX)) return INT_MAX;
    return -static_cast<int>(scaled);
}

void PositionBasedSpriteOrder::onCreate() { _spriteRenderer = gameObject().component<SpriteRenderer>(); }

void PositionBasedSpriteOrder::onFrame() {
    if (_spriteRenderer) _spriteRenderer->sortingOrder(orderFor(transform().position().y));
}

}  // namespace minicade

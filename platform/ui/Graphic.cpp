/*
 * Finds the rectangle by walking the object's parents through uiFrameOf on each call, so nothing
 * here is cached.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace minicade {

RectTransform* Graphic::rectTransform() const { return gameObject().component<RectTransform>(); }

Rect Graphic::screenRect() const { return uiFrameOf(gameObject()).screenRect(); }

}  // namespace minicade

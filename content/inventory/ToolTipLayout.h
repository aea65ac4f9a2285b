#pragma once
// Lays the tool-tip panel out for what it shows: the title, the effect and the introduction
// stacked at the heights their texts take at the panel's width, the panel as tall as they are
// (no taller than the screen, the introduction cut to fit), on a card the quality's colour reads
// on: a dark one under the light colours (white, orange), a light one under the others.
#include "inventory/ItemData.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {
class Image;
class RectTransform;
class TextLabel;
}  // namespace minicade

namespace minicade::content::inventory_ui {

class ToolTipLayout : public Component {
public:
    Ref<RectTransform> panel;
    Ref<Image> card;
    Ref<TextLabel> title, effect, description;
    float width = 360, maxHeight = 680;

    void layOut(const InventorySystem::TooltipData& data);
};

// The height in pixels that `text` takes wrapped at `width` at a font size: a Chinese character
// is a square of the size, anything else about half as wide.
float wrappedHeight(std::string_view text, int fontSize, float width);

}  // namespace minicade::content::inventory_ui

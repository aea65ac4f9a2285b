#pragma once
// Colours by item quality: the slot backgrounds' list (scene values replace the defaults) and
// the rich-text colour tags the tool tips wrap their texts in.
#include <string>
#include <string_view>

#include "inventory/ItemTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace minicade::InventorySystem {

struct ColorList {
    Color normal = Color::clear();
    Color white = Color::white();
    Color green = Color::green();
    Color blue = Color::blue();
    Color purple = Color::white();
    Color orange = Color::white();
    Color pink = Color::white();

    // The colour of a quality; `normal` for None and any other value.
    Color of(ItemLevel level) const;
};

class ColorManager : public Component {
public:
    static ColorManager* Instance;
    ColorList colorList;

    // The background of a slot: equipment by its quality, any other kind `normal`. Without a
    // colour manager the default list is used.
    static Color slotColor(ItemType type, ItemLevel level);
    // "<color=#rrggbbaa>" for the quality ("<color=#000000ff>" for None and any other value).
    static std::string_view colorTag(ItemLevel level);
    // The text wrapped in the quality's tag and "</color>".
    static std::string colored(ItemLevel level, std::string_view text);

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace minicade::InventorySystem

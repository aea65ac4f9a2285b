#include "inventory/ColorManager.h"

#include "inventory/ClaimFirstInstance.h"

namespace minicade::InventorySystem {

ColorManager* ColorManager::Instance = nullptr;

void ColorManager::onCreate() { claimFirstInstance(Instance, this, "ColorManager"); }
void ColorManager::onDestroy() { releaseInstance(Instance, this); }

Color ColorList::of(ItemLevel level) const {
    switch (level) {
        case ItemLevel::White: return white;
        case ItemLevel::Green: return green;
        case ItemLevel::Blue: return blue;
        case ItemLevel::Purple: return purple;
        case ItemLevel::Orange: return orange;
        case ItemLevel::Pink: return pink;
        default: return normal;
    }
}

// The kind is tested before the quality, so a record of kind Item with quality Blue still gets
// `normal`. The default list is built once, at the first call.
Color ColorManager::slotColor(ItemType type, ItemLevel level) {
    static const ColorList defaults;
    const ColorList& list = Instance ? Instance->colorList : defaults;
    return type == ItemType::Equipment ? list.of(level) : list.normal;
}

std::string_view ColorManager::colorTag(ItemLevel level) {
    switch (level) {
        case ItemLevel::White: return "<color=#ffffffff>";
        case ItemLevel::Green: return "<color=#008000ff>";
        case ItemLevel::Blue: return "<color=#0000ffff>";
        case ItemLevel::Purple: return "<color=#800080ff>";
        // Orange is #ffa500, the colour its name says.
        case ItemLevel::Orange: return "<color=#ffa500ff>";
        case ItemLevel::Pink: return "<color=#ff5656ff>";
        default: return "<color=#000000ff>";
    }
}

std::string ColorManager::colored(ItemLevel level, std::string_view text) {
    std::string out(colorTag(level));
    out += text;
    out += "</color>";
    return out;
}

}  // namespace minicade::InventorySystem

/*
 * Registers the drawn item pictures in the engine's sprite library and tells by name whether one
 * is drawn, both from the same picture lists.
 */
#include "content/inventory/InventoryArt.h"

#include <set>
#include <string>

#include "content/inventory/ItemArtKit.h"
#include "inventory/Item.h"
#include "platform/Engine.h"
#include "platform/render/SpriteLibrary.h"

namespace minicade::content {

void registerInventoryArt(Engine& engine) {
    SpriteLibrary& library = engine.system<SpriteLibrary>();
    // The empty sprite stands for the whole set, so a repeated call draws nothing.
    if (library.has(InventorySystem::Item::kEmptySprite)) return;
    auto clear = inventory_art::blankItem("alpha0");
    library.registerSprite(Sprite::fromTexture(clear, inventory_art::kItemPixels), "ItemSprites");
    // The unary plus turns both lambdas into function pointers of one type, which the list needs.
    for (auto* pictures : {+[] { return inventory_art::equipmentPictures(); }, +[] { return inventory_art::itemPictures(); }})
        for (const inventory_art::ItemPicture& p : pictures()) library.registerSprite(p.sprite, "ItemSprites");
}

// The first call draws everything to collect the names; later calls only search.
bool hasItemPicture(std::string_view picName) {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> all;
        for (const auto& p : inventory_art::equipmentPictures()) all.insert(p.picName);
        for (const auto& p : inventory_art::itemPictures()) all.insert(p.picName);
        return all;
    }();
    return names.contains(picName);
}

}  // namespace minicade::content

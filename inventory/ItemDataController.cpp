/*
 * Loads the catalogue when it is created and answers lookups by id from it. Lookups return
 * references and pointers into catalogue_, so they hold no longer than this component.
 */
#include "inventory/ItemDataController.h"

#include "inventory/ClaimFirstInstance.h"
#include "platform/Log.h"
#include "platform/services/Files.h"

namespace minicade::InventorySystem {

ItemDataController* ItemDataController::instance = nullptr;

CatalogueFiles ItemDataController::gameFiles() { return CatalogueFiles::in(assetFolder() / "inventory"); }

void ItemDataController::onCreate() {
    if (!claimFirstInstance(instance, this, "ItemDataController")) return;
    // A catalogue handed in wins over a set of files, and the game's own files come last.
    catalogue_ = given_ ? std::move(*given_) : loadCatalogue(files_ ? *files_ : gameFiles());
    given_.reset();
    for (const FileProblem& p : catalogue_.problems) Log::error("item catalogue: {0}", p.text());
    Log::info("item catalogue: {0} equipment, {1} items", catalogue_.of(ItemType::Equipment).size(),
              catalogue_.of(ItemType::Item).size());
}

void ItemDataController::onDestroy() { releaseInstance(instance, this); }

const ItemData* ItemDataController::FindItemDataWithId(int id) const {
    // Testing the kind first keeps an id without one from logging GetDataRange's warning besides
    // the one below.
    if (kindOfId(id))
        for (const ItemRecord& r : GetDataRange(id))
            if (r->id == id) return r.get();
    Log::warning("Can't Find id = {0}'s item mes", id);
    return nullptr;
}

const std::vector<ItemRecord>& ItemDataController::GetDataRange(int id) const {
    // Static, so the returned reference to an empty list stays valid after the call.
    static const std::vector<ItemRecord> none;
    auto kind = kindOfId(id);
    if (!kind) {
        Log::warning("Aim Type Error! (id {0})", id);
        return none;
    }
    return catalogue_.of(*kind);
}

}  // namespace minicade::InventorySystem

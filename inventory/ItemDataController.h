#pragma once
// The item catalogue of the running game, loaded when the controller is created: the equipment
// and item catalogues with their tool tips from the asset folder's "inventory" folder, or the
// files or catalogue it was given. A catalogue file with problems is logged and left out.
#include <optional>
#include <vector>

#include "inventory/ItemCatalogue.h"
#include "platform/Component.h"

namespace minicade::InventorySystem {

class ItemDataController : public Component {
public:
    static ItemDataController* instance;

    ItemDataController() = default;
    explicit ItemDataController(CatalogueFiles files) : files_(std::move(files)) {}
    explicit ItemDataController(Catalogue catalogue) : given_(std::move(catalogue)) {}

    // The catalogue record of an id, or null ("Can't Find id = N's item mes" in the log).
    const ItemData* FindItemDataWithId(int id) const;
    // The catalogue records of the id's kind (empty, logged, for an id beyond 3999).
    const std::vector<ItemRecord>& GetDataRange(int id) const;
    const Catalogue& catalogue() const { return catalogue_; }

    // The game's catalogue folder: <assets>/inventory.
    static CatalogueFiles gameFiles();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    std::optional<CatalogueFiles> files_;
    std::optional<Catalogue> given_;
    Catalogue catalogue_;
};

}  // namespace minicade::InventorySystem

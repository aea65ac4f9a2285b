#pragma once
// The bag: its records in order, grouped by kind, its capacity, and the page of slots that shows
// one kind at a time. Adding is all or nothing: what does not fit as a whole is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "inventory/BagFile.h"
#include "inventory/BagGear.h"
#include "inventory/ItemClassifyList.h"
#include "inventory/ItemData.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventList.h"

namespace minicade::InventorySystem {

class Item;
class ItemBackground;

class ItemGrid : public Component {
public:
    static ItemGrid* Instance;
    static constexpr int kTypeCount = kItemKinds;

    int maxShowSum = 35;
    BagGear equipBag;
    std::vector<Ref<ItemBackground>> itemPos;
    std::vector<Ref<Item>> itemList;
    ItemClassifyList loadedItems;
    int page = 1;
    std::vector<ItemRecord> allItemData;
    ItemType currentType = ItemType::Equipment;
    // The kind shown when the grid starts.
    ItemType shownFirst = ItemType::Equipment;
    // Where Save() and LoadSaved() keep the bag; empty is <data folder>/test.xml.
    std::filesystem::path bagFile;
    // The scene's bag is saved after every change, so that nothing is lost on leaving.
    bool saveAfterChanges = false;
    // Reads the bag file at the start step, once the catalogue has been read.
    bool loadSavedOnStart = false;
    // After every change of the bag's records (not of the page shown).
    EventList<> bagChanged;

    // The catalogue record of the id with `num` units; null when the id is unknown or it does not fit.
    ItemRecord AddItem(int id, int num);
    ItemRecord AddItem(const ItemData& data);
    // Appends the record as it is, unless the bag is full ("Inventory Full").
    bool AddItemWithoutCheck(const ItemData& data);
    bool RemoveItem(const ItemRecord& data);
    bool RemoveItem(int dataId);
    // Lowers the count by `num` when more remain, otherwise removes the record.
    bool RemoveItem(int dataId, int num);
    bool CheckFull() const { return equipBag.full(); }
    // Whether `data` as a whole does not fit.
    bool CheckFull(const ItemData& data) const;
    bool SwapItemDataByDataID(int id1, int id2);
    // A count of 0 or less removes the record.
    bool ChangeItemSumByDataID(int id, int sum);

    void Refresh();
    void Refresh(int page);
    void ShowItems(ItemType type, int page);
    // The kind by its index (0 equipment … 3 tasks), page 1.
    void ShowItems(int typeIndex);
    int GetPageSum() const;
    void NextPage();
    void PrevPage();
    Item* FindItemByGridIndex(int gridIndex) const;
    ItemRecord recordByDataId(int dataId) const;
    // The first stack of the id in bag order, or null.
    ItemRecord firstStackOf(int id) const;
    // The count of the first stack of the id (0 without one), as a game's counter shows it.
    int firstStackCount(int id) const;
    // Spends one unit of the first stack of the id; false when there is none to spend.
    bool spendOne(int id);

    // Writes the bag into the bag file; false (logged) when it cannot be written.
    bool Save();
    void Load(std::vector<ItemRecord> datas);
    // Accepts only an "inventory_items" element.
    bool Load(pugi::xml_node items);
    // The bag of the bag file (empty when there is none). Items that cannot be read are kept for
    // the next save, and said on screen, as is a file that had to be moved aside.
    void LoadSaved();
    // The items of the bag file that could not be read, as they stood.
    const std::vector<std::string>& keptItems() const { return kept_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void regroup();
    void changed();
    void redraw();
    bool validDataId(int dataId, const char* what) const;
    std::filesystem::path bagPath() const;
    // Says what the load of the bag file could not read, once kept_ holds it.
    void tellAboutLoad(const LoadedBag& loaded) const;

    std::vector<std::string> kept_;
};

}  // namespace minicade::InventorySystem

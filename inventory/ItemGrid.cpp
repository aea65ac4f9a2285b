/*
 * Holds the bag as the ordered list allItemData and shows one kind of it, a page at a time, on the
 * slots of itemList. An edit checks its arguments, changes allItemData and ends in changed(),
 * which regroups, redraws, saves when asked to and tells bagChanged. Drawing reads loadedItems,
 * the grouping by kind, so regroup() has to run after an edit and before ShowItems. A dataID is an
 * index into allItemData, whereas pages count within the current kind. Loading replaces the
 * records without saving them, and kept_ carries unreadable items from the load to the next
 * Save().
 */
#include "inventory/ItemGrid.h"

#include <algorithm>

#include "inventory/BagFile.h"
#include "inventory/ClaimFirstInstance.h"
#include "inventory/InventoryManager.h"
#include "inventory/Item.h"
#include "inventory/ItemDataController.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace minicade::InventorySystem {

ItemGrid* ItemGrid::Instance = nullptr;

void ItemGrid::onCreate() {
    if (!claimFirstInstance(Instance, this, "ItemGrid")) return;
    regroup();
}

void ItemGrid::onStart() {
    if (loadSavedOnStart) LoadSaved();
    ShowItems(shownFirst, 1);
}

void ItemGrid::onDestroy() { releaseInstance(Instance, this); }

// ---------------------------------------------------------------- records

void ItemGrid::regroup() {
    loadedItems.Group(allItemData);
    equipBag.fieldCount = static_cast<int>(allItemData.size());
}

// The order matters: redraw() reads the groups that regroup() builds, and the save is attempted
// before the listeners run, so they see the bag and the slots already up to date.
void ItemGrid::changed() {
    regroup();
    redraw();
    if (saveAfterChanges) Save();
    bagChanged.invoke();
}

// Removing the last record of the last page leaves page one too high, so it is lowered to the page
// count: page 3 becomes 2 when 71 records drop to 70 at 35 per page.
void ItemGrid::redraw() { ShowItems(currentType, std::min(page, GetPageSum())); }

bool ItemGrid::CheckFull(const ItemData& data) const {
    if (CheckFull()) return true;
    const long long limit = data.stackLimit();
    // Adds up the units that free slots and, for repeatable items, started stacks can still take.
    // With a limit of 10, two free slots and a stack of 7, room is 20 + 3 = 23. It is a long long
    // so that slots times a large limit cannot overflow an int, and the max below keeps a stack
    // above its limit from lowering the room.
    long long room = static_cast<long long>(equipBag.RemainSlot()) * limit;
    if (data.repeatable)
        for (const ItemRecord& r : allItemData)
            if (r->id == data.id) room += std::max(0LL, limit - r->num);
    return room < data.num;
}

ItemRecord ItemGrid::AddItem(int id, int num) {
    const ItemData* known = ItemDataController::instance ? ItemDataController::instance->FindItemDataWithId(id) : nullptr;
    if (!known) {
        // The lookup logs an unknown id itself, so this warning covers just the case of no
        // catalogue.
        if (!ItemDataController::instance) Log::warning("Can't Find id = {0}'s item mes (no catalogue)", id);
        return nullptr;
    }
    // Works on a copy, since known points at the catalogue's own record, whose num must stay as it
    // is.
    ItemData data = *known;
    data.num = num;
    return AddItem(data);
}

// Fills started stacks first, then opens new ones, and returns the last stack it touched. With a
// limit of 10 and a stack of 7, adding 15 puts 3 on that stack and opens stacks of 10 and 2,
// returning the one of 2. Refusal comes before the first change, so a null result means that no
// count was altered.
ItemRecord ItemGrid::AddItem(const ItemData& data) {
    if (data.num < 1) {
        Log::warning("adding {0} of item {1}: nothing to add", data.num, data.id);
        return nullptr;
    }
    if (CheckFull(data)) {
        Log::info("Inventory is full! ({0} of item {1} do not fit)", data.num, data.id);
        if (InventoryManager::Instance) InventoryManager::Instance->say("背包已满");
        regroup();
        return nullptr;
    }
    const int limit = data.stackLimit();
    int rest = data.num;
    ItemRecord last;
    if (data.repeatable)
        for (const ItemRecord& r : allItemData) {
            if (rest == 0) break;
            if (r->id != data.id || r->num >= limit) continue;
            int take = std::min(limit - r->num, rest);
            r->num += take;
            rest -= take;
            last = r;
        }
    while (rest > 0 && !equipBag.full()) {
        ItemRecord r = data.Clone();
        r->num = std::min(rest, limit);
        r->dataID = static_cast<int>(allItemData.size());
        rest -= r->num;
        allItemData.push_back(r);
        // The loop tests equipBag.full() before each new stack, so the used slots are counted here
        // and not just in changed().
        equipBag.fieldCount = static_cast<int>(allItemData.size());
        last = r;
    }
    changed();
    return last;
}

// Takes one slot whatever the count: the record is neither merged into a started stack nor split
// at the stack limit.
bool ItemGrid::AddItemWithoutCheck(const ItemData& data) {
    if (CheckFull()) {
        Log::info("Inventory Full (item {0} not added)", data.id);
        if (InventoryManager::Instance) InventoryManager::Instance->say("背包已满");
        return false;
    }
    ItemRecord r = data.Clone();
    r->dataID = static_cast<int>(allItemData.size());
    allItemData.push_back(r);
    changed();
    return true;
}

bool ItemGrid::validDataId(int dataId, const char* what) const {
    if (dataId >= 0 && dataId < static_cast<int>(allItemData.size())) return true;
    Log::warning("{0}: the bag has no record {1}", what, dataId);
    return false;
}

ItemRecord ItemGrid::recordByDataId(int dataId) const {
    if (dataId < 0 || dataId >= static_cast<int>(allItemData.size())) return nullptr;
    return allItemData[dataId];
}

ItemRecord ItemGrid::firstStackOf(int id) const {
    // An id outside 0-3999 has no kind and gives null here, before the group lookup.
    if (!kindOfId(id)) return nullptr;
    auto stacks = loadedItems.FindListById(id);
    return stacks.empty() ? nullptr : stacks.front();
}

int ItemGrid::firstStackCount(int id) const {
    ItemRecord first = firstStackOf(id);
    return first ? first->num : 0;
}

bool ItemGrid::spendOne(int id) {
    ItemRecord first = firstStackOf(id);
    if (!first || first->num < 1) return false;
    // Passes dataID on as an index, so it has to equal the record's position in allItemData.
    // Spending the last unit removes the record.
    return RemoveItem(first->dataID, 1);
}

bool ItemGrid::RemoveItem(const ItemRecord& data) {
    auto it = std::find(allItemData.begin(), allItemData.end(), data);
    if (!data || it == allItemData.end()) {
        Log::warning("Delete failed (the record is not in the bag)");
        return false;
    }
    allItemData.erase(it);
    changed();
    return true;
}

bool ItemGrid::RemoveItem(int dataId) {
    if (!validDataId(dataId, "Delete failed")) return false;
    allItemData.erase(allItemData.begin() + dataId);
    changed();
    return true;
}

bool ItemGrid::RemoveItem(int dataId, int num) {
    if (num < 1) {
        Log::warning("removing {0} from record {1}: nothing to remove", num, dataId);
        return false;
    }
    if (!validDataId(dataId, "Delete failed")) return false;
    ItemRecord& r = allItemData[dataId];
    // The comparison is strict: 3 taken from 5 leaves 2, while 5 or more taken from 5 removes the
    // record, so no stack stays behind with 0 units.
    if (r->num > num) {
        r->num -= num;
        changed();
        return true;
    }
    return RemoveItem(dataId);
}

bool ItemGrid::SwapItemDataByDataID(int id1, int id2) {
    if (!validDataId(id1, "swap") || !validDataId(id2, "swap")) return false;
    std::swap(allItemData[id1], allItemData[id2]);
    changed();
    return true;
}

bool ItemGrid::ChangeItemSumByDataID(int id, int sum) {
    if (!validDataId(id, "count change")) return false;
    if (sum < 1) return RemoveItem(id);
    ItemRecord& r = allItemData[id];
    // A larger sum is cut to the stack limit rather than spilled into another stack: 15 with a
    // limit of 10 stores 10, and the call still returns true.
    r->num = std::min(sum, r->stackLimit());
    changed();
    return true;
}

// ---------------------------------------------------------------- pages

void ItemGrid::ShowItems(ItemType type, int shownPage) {
    // Pages start at 1. There is no upper bound here, so a page past the last one shows empty
    // slots; redraw() caps the page before it calls.
    page = std::max(1, shownPage);
    currentType = type;
    const auto& list = loadedItems.listOf(type);
    // Page 2 with 35 per page starts at index 35, so slot 4 shows index 39. Slots past the end of
    // the list or past maxShowSum are cleared, so nothing of the former page stays.
    const int first = maxShowSum * (page - 1);
    for (int slot = 0; slot < static_cast<int>(itemList.size()); ++slot) {
        Item* item = itemList[slot].get();
        if (!item) continue;
        int i = first + slot;
        if (slot < maxShowSum && i < static_cast<int>(list.size())) item->SetItem(list[i], i);
        else item->Clear();
    }
}

void ItemGrid::ShowItems(int typeIndex) {
    if (typeIndex < 0 || typeIndex >= kTypeCount) {
        Log::warning("item kind {0} does not exist", typeIndex);
        return;
    }
    // The index starts at 0 but ItemType at 1, so index 3 selects Task (4).
    ShowItems(static_cast<ItemType>(typeIndex + 1), 1);
}

int ItemGrid::GetPageSum() const {
    const int n = static_cast<int>(loadedItems.listOf(currentType).size());
    const int per = std::max(1, maxShowSum);
    // Rounds up: 36 records at 35 per page give (36 + 34) / 35 = 2. An empty kind still has one
    // page.
    return std::max(1, (n + per - 1) / per);
}

void ItemGrid::NextPage() {
    if (page < GetPageSum()) ShowItems(currentType, page + 1);
}

void ItemGrid::PrevPage() {
    if (page > 1) ShowItems(currentType, page - 1);
}

void ItemGrid::Refresh() {
    regroup();
    ShowItems(currentType, 1);
}

void ItemGrid::Refresh(int shownPage) {
    regroup();
    ShowItems(currentType, shownPage);
}

Item* ItemGrid::FindItemByGridIndex(int gridIndex) const {
    for (const Ref<Item>& slot : itemList)
        if (Item* item = slot.get(); item && item->gridIndex == gridIndex) return item;
    return nullptr;
}

// ---------------------------------------------------------------- saving

std::filesystem::path ItemGrid::bagPath() const { return bagFile.empty() ? bagFilePath() : bagFile; }

bool ItemGrid::Save() { return saveBagFile(bagPath(), allItemData, kept_); }

// Null records are dropped first, since other methods dereference the records without a test. It
// does not go through changed(), so a bag just read is not written straight back.
void ItemGrid::Load(std::vector<ItemRecord> datas) {
    std::erase(datas, nullptr);
    allItemData = std::move(datas);
    regroup();
    redraw();
    bagChanged.invoke();
}

namespace {
CatalogueLookup gameCatalogue() {
    // Reads the instance at each lookup rather than once, and answers null for every id while
    // there is no catalogue.
    return [](int id) -> const ItemData* {
        return ItemDataController::instance ? ItemDataController::instance->FindItemDataWithId(id) : nullptr;
    };
}
}  // namespace

bool ItemGrid::Load(pugi::xml_node items) {
    // Reads into locals first, so a refused element leaves both the records and kept_ as they
    // were.
    std::vector<std::string> kept;
    auto bag = readBag(items, gameCatalogue(), &kept);
    if (!bag) return false;
    kept_ = std::move(kept);
    Load(std::move(*bag));
    return true;
}

void ItemGrid::LoadSaved() {
    LoadedBag loaded = loadBagFile(bagPath(), gameCatalogue());
    // Set before Load, since a bagChanged listener may call Save(), which writes kept_ along with
    // the records. The move is also why tellAboutLoad() counts kept_ and not loaded.kept.
    kept_ = std::move(loaded.kept);
    Load(std::move(loaded.records));
    tellAboutLoad(loaded);
}

// A file moved aside takes precedence over kept items, so at most one message is given; without an
// InventoryManager it goes to the log.
void ItemGrid::tellAboutLoad(const LoadedBag& loaded) const {
    std::string text;
    if (loaded.movedAside)
        text = "背包文件已损坏，已另存为 " + loaded.movedAside->filename().string() + "，背包从空开始";
    else if (!kept_.empty())
        text = "背包里有 " + toText(static_cast<int>(kept_.size())) + " 件物品暂时无法读取，已原样保留";
    if (text.empty()) return;
    if (InventoryManager::Instance) InventoryManager::Instance->say(text);
    else Log::warning("{0}", text);
}

}  // namespace minicade::InventorySystem

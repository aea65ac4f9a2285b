// The inventory's XML: the item catalogues, the tool-tip files and the saved bag. The first byte
// picks which the rest is read as. A bag that reads is written and read again to the same
// records; every catalogue problem names its file.
#include <pugixml.hpp>

#include "FuzzInput.h"
#include "inventory/BagFile.h"
#include "inventory/ItemCatalogue.h"

using namespace minicade;
using namespace minicade::InventorySystem;

namespace {

// A small catalogue of both kinds of record, for the bag's lookups.
const ItemData* catalogueRecord(int id) {
    static const std::vector<ItemRecord> known = [] {
        std::vector<ItemRecord> records;
        for (int id : {1001, 1002, 2001}) {
            auto r = std::make_shared<ItemData>();
            r->id = id;
            r->repeatable = id < 2000;
            r->maxSum = 99;
            r->itemType = id < 2000 ? ItemType::Item : ItemType::Equipment;
            records.push_back(r);
        }
        return records;
    }();
    for (const auto& r : known)
        if (r->id == id) return r.get();
    return nullptr;
}

void readAsBag(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return;
    auto bag = readBag(doc.child(kBagElement), catalogueRecord);
    if (!bag) return;
    pugi::xml_document written;
    writeBag(written, *bag);
    auto again = readBag(written.child(kBagElement), catalogueRecord);
    fuzz::require(again && again->size() == bag->size(), "a bag that does not read back whole");
    for (size_t i = 0; i < bag->size(); ++i) {
        ItemData a = *(*bag)[i], b = *(*again)[i];
        a.tooltip = b.tooltip = {};
        fuzz::require(a == b, "a bag record that does not read back equal");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    std::string_view xml = fuzz::text(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            CatalogueRead read = readCatalogue(xml, "items.xml");
            for (const FileProblem& p : read.problems) fuzz::require(p.file == "items.xml", "a problem without its file");
            TooltipRead tips = readTooltips(xml, "items.tooltip");
            (void)attachTooltips(read.records, tips, "items.tooltip");
            break;
        }
        case 1: {
            TooltipRead tips = readTooltips(xml, "items.tooltip");
            fuzz::require(tips.lines.size() == tips.tooltips.size(), "a tool tip without its line");
            break;
        }
        default: readAsBag(xml);
    }
    return 0;
}

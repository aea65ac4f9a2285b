#include "inventory/BagFile.h"

#include <cctype>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Files.h"
#include "platform/services/Xml.h"

namespace minicade::InventorySystem {

namespace {

std::string fourDigits(int v) {
    std::string s = toText(v);
    // Pads on the left to four characters: 7 gives "0007", 12345 stays as it is. Negative numbers
    // are not padded, since zeros would land before the minus sign.
    if (v >= 0 && s.size() < 4) s.insert(0, 4 - s.size(), '0');
    return s;
}

// The XML text of one element, to be written back as it is.
std::string xmlText(pugi::xml_node e) {
    std::ostringstream out;
    e.print(out, "", pugi::format_raw);
    return out.str();
}

void addChild(pugi::xml_node item, const char* name, std::string_view text) {
    // The view need not end in a null character, which pugixml expects, hence the temporary
    // string; pugixml copies the text, so the temporary may die here.
    item.append_child(name).text().set(std::string(text).c_str());
}

std::optional<int> wholeNumber(std::string_view text) {
    auto v = parseInt(trim(text));
    // The bounds fit in an int, so the cast below cannot change the value.
    if (!v || *v < -1'000'000'000 || *v > 1'000'000'000) return std::nullopt;
    return static_cast<int>(*v);
}

// One "item" element over the catalogue record of its id, or nothing with the reason.
std::optional<ItemData> readItem(pugi::xml_node e, const CatalogueLookup& catalogue, std::string& why) {
    auto id = wholeNumber(e.attribute("id").value());
    if (!e.attribute("id") || !id) {
        why = "attribute id \"" + std::string(e.attribute("id").value()) + "\" is not a number";
        return std::nullopt;
    }
    const ItemData* known = catalogue ? catalogue(*id) : nullptr;
    if (!known) {
        why = "the catalogue has no item " + toText(*id);
        return std::nullopt;
    }
    // Works on a copy, so the shared catalogue record stays untouched and a field missing from the
    // file keeps the catalogue's value.
    ItemData r = *known;
    auto field = [&e](const char* name) { return std::string(trim(e.child(name).child_value())); };
    auto has = [&e](const char* name) { return bool(e.child(name)); };
    // The type may be absent but may not differ: it is checked against the catalogue and never
    // taken from the file.
    if (has("itemType") && parseItemType(field("itemType")) != r.itemType) {
        why = "itemType \"" + field("itemType") + "\" is not the catalogue's " + std::string(itemTypeName(r.itemType));
        return std::nullopt;
    }
    if (has("picName") && !field("picName").empty()) r.picName = field("picName");
    if (has("repeatable")) {
        std::string w = field("repeatable");
        // Lower-casing accepts the "True" and "False" that writeBag writes as well as "true" and
        // "false". The unsigned char cast is needed because tolower is undefined for negative
        // values.
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (w != "true" && w != "false") {
            why = "repeatable \"" + field("repeatable") + "\" is neither True nor False";
            return std::nullopt;
        }
        r.repeatable = w == "true";
    }
    // Both counts must be at least 1, so a saved 0 refuses the whole entry rather than giving an
    // empty stack.
    for (auto [name, target] : {std::pair{"num", &r.num}, std::pair{"maxSum", &r.maxSum}}) {
        if (!has(name)) continue;
        auto v = wholeNumber(field(name));
        if (!v || *v < 1) {
            why = std::string(name) + " \"" + field(name) + "\" is not a count";
            return std::nullopt;
        }
        *target = *v;
    }
    if (has("level")) {
        auto l = parseItemLevel(field("level"));
        if (!l) {
            why = "level \"" + field("level") + "\" is no quality";
            return std::nullopt;
        }
        r.level = *l;
    }
    if (has("equipmentType")) {
        auto t = parseEquipmentType(field("equipmentType"));
        if (!t) {
            why = "equipmentType \"" + field("equipmentType") + "\" is no body slot";
            return std::nullopt;
        }
        r.equipmentType = *t;
    }
    // Comes after the fields above so that the limit is taken from the finished record; an
    // oversized stack is cut down, not refused.
    if (r.num > r.stackLimit()) {
        Log::warning("saved bag: item {0} holds {1}, more than a stack of {2}; kept at {2}", r.id, r.num, r.stackLimit());
        r.num = r.stackLimit();
    }
    // The tool tip was copied with the catalogue's level, which the file may have just replaced.
    r.tooltip.level = r.level;
    return r;
}

}  // namespace

pugi::xml_node writeBag(pugi::xml_node root, const std::vector<ItemRecord>& bag, const std::vector<std::string>& kept) {
    while (pugi::xml_node old = root.child(kBagElement)) root.remove_child(old);
    pugi::xml_node items = root.append_child(kBagElement);
    for (const ItemRecord& r : bag) {
        pugi::xml_node item = items.append_child("item");
        item.append_attribute("dataID").set_value(fourDigits(r->dataID).c_str());
        item.append_attribute("id").set_value(fourDigits(r->id).c_str());
        addChild(item, "itemType", itemTypeName(r->itemType));
        addChild(item, "picName", r->picName);
        addChild(item, "repeatable", r->repeatable ? "True" : "False");
        if (r->repeatable) {
            addChild(item, "num", toText(r->num));
            addChild(item, "maxSum", toText(r->maxSum));
        }
        if (r->itemType == ItemType::Equipment) {
            addChild(item, "level", itemLevelName(r->level));
            addChild(item, "equipmentType", equipmentTypeName(r->equipmentType));
        }
    }
    for (const std::string& text : kept) {
        pugi::xml_document one;
        if (one.load_buffer(text.data(), text.size()) && one.first_child()) items.append_copy(one.first_child());
    }
    return items;
}

std::optional<std::vector<ItemRecord>> readBag(pugi::xml_node items, const CatalogueLookup& catalogue,
                                               std::vector<std::string>* kept) {
    if (std::string_view(items.name()) != kBagElement) {
        Log::warning("saved bag: the element \"{0}\" is not \"{1}\"; ignored", items.name(), kBagElement);
        return std::nullopt;
    }
    std::vector<ItemRecord> bag;
    int position = 0;
    for (pugi::xml_node e : items.children("item")) {
        ++position;
        std::string why;
        if (auto r = readItem(e, catalogue, why)) bag.push_back(std::make_shared<ItemData>(std::move(*r)));
        else {
            Log::warning("saved bag: item {0} cannot be read ({1}); it is kept in the file as it is", position, why);
            if (kept) kept->push_back(xmlText(e));
        }
    }
    for (size_t i = 0; i < bag.size(); ++i) bag[i]->dataID = static_cast<int>(i);
    return bag;
}

std::filesystem::path bagFilePath() { return dataFolder() / "test.xml"; }

namespace {

// A name beside the file that is not taken yet: "<file><suffix><n>".
std::optional<std::filesystem::path> besideName(const std::filesystem::path& file, const char* suffix) {
    std::error_code ec;
    // With "test.xml.broken-1" present the next name is "test.xml.broken-2"; once 999 are taken
    // there is no name.
    for (int n = 1; n < 1000; ++n) {
        auto aside = file;
        aside += suffix + toText(n);
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
    return std::nullopt;
}

// Moves a file that cannot be read as XML out of the way, so that nothing overwrites it; where
// it went, when it could be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file) {
    std::error_code ec;
    auto aside = besideName(file, ".broken-");
    if (aside) std::filesystem::rename(file, *aside, ec);
    if (!aside || ec) {
        Log::error("saved bag: {0} could not be moved aside: {1}", file.string(), ec.message());
        return std::nullopt;
    }
    Log::warning("saved bag: {0} is not XML; kept as {1}, the bag starts empty", file.string(), aside->string());
    return aside;
}

// The document of the file (empty when it is missing); false when it exists but is not XML, and
// was moved aside (to `movedAside`, when given and it could be).
bool openDocument(const std::filesystem::path& file, pugi::xml_document& doc,
                  std::optional<std::filesystem::path>* movedAside = nullptr) {
    auto text = readFile(file);
    if (!text) return true;
    if (loadXmlText(*text, doc) && doc.document_element()) return true;
    doc.reset();
    auto aside = keepAside(file);
    if (movedAside) *movedAside = aside;
    return false;
}

}  // namespace

bool saveBagFile(const std::filesystem::path& file, const std::vector<ItemRecord>& bag,
                 const std::vector<std::string>& kept) {
    pugi::xml_document doc;
    openDocument(file, doc);
    pugi::xml_node root = doc.document_element();
    if (!root) root = doc.append_child("Inventory");
    writeBag(root, bag, kept);
    if (!saveXmlFile(file, doc)) return false;
    Log::info("Save completed! ({0} records in {1})", bag.size(), file.string());
    return true;
}

LoadedBag loadBagFile(const std::filesystem::path& file, const CatalogueLookup& catalogue) {
    LoadedBag loaded;
    pugi::xml_document doc;
    if (!openDocument(file, doc, &loaded.movedAside)) return loaded;
    pugi::xml_node items = doc.document_element().child(kBagElement);
    if (!items) return loaded;
    if (auto bag = readBag(items, catalogue, &loaded.kept)) loaded.records = std::move(*bag);
    return loaded;
}

}  // namespace minicade::InventorySystem

/*
 * Turns the catalogue and tool-tip XML into item records, gathering problems as it goes instead of
 * stopping at the first. loadCatalogue runs loadPair on the equipment files and then on the item
 * files; each run reads the catalogue, reads the tool tips, joins the two by id and files the
 * records under their kind. While one file is read, its problems collect in a Problems object, and
 * the length of that list before and after an element tells whether the element passed. A single
 * problem empties that file's result, but problems in a tool-tip file leave the catalogue's
 * records in place.
 */
#include "inventory/ItemCatalogue.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/Text.h"
#include "platform/Utf8.h"
#include "platform/services/Files.h"

namespace minicade::InventorySystem {

namespace {

// The line starts of a text, found in one pass, so that any number of problems and tool tips
// get their lines by a binary search rather than each counting from the start.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) newlines_.push_back(i);
    }
    // The 1-based line of a byte offset; 0 for no offset.
    int lineAt(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto before = std::lower_bound(newlines_.begin(), newlines_.end(), static_cast<size_t>(offset));
        return 1 + static_cast<int>(before - newlines_.begin());
    }

private:
    std::vector<size_t> newlines_;
};

// Collects the problems of one file, naming elements and lines.
struct Problems {
    std::string_view text;
    // A reference, so the file name passed in must outlive the collector.
    const std::string& file;
    std::vector<FileProblem> list;
    // Built from text, so it has to stay declared after it: members are initialised in order of
    // declaration.
    LineIndex lines{text};

    int lineOf(pugi::xml_node at) const { return lines.lineAt(at.offset_debug()); }
    void add(pugi::xml_node at, std::string element, std::string message) {
        list.push_back({file, std::move(element), lineOf(at), std::move(message)});
    }
};

// What one tool tip may hold, in characters: a name fits a title line, the other texts a panel
// of the screen's height.
constexpr size_t kMaxNameCharacters = 40;
// Both limits count characters, not bytes: 40 Chinese characters take 120 bytes in UTF-8 and still
// fit a name.
constexpr size_t kMaxTextCharacters = 600;

// A problem when the text of `e` is not UTF-8 or holds more than `limit` characters.
void checkText(pugi::xml_node e, const std::string& label, const char* what, size_t limit, Problems& p) {
    const std::string_view text = e.child_value();
    // Tested before counting, since a character count means nothing for malformed bytes; such a
    // text gets this one problem and no second one about its length.
    if (!validUtf8(text)) {
        p.add(e, label, std::string(what) + " is not valid UTF-8");
        return;
    }
    if (const size_t n = utf8Length(text); n > limit)
        p.add(e, label, std::string(what) + " holds " + toText(static_cast<long long>(n)) + " characters, more than the limit of " +
                            toText(static_cast<long long>(limit)));
}

std::string elementLabel(pugi::xml_node e) {
    std::string label = e.name();
    if (auto id = e.attribute("ID")) label += std::string(" ID=") + id.value();
    return label;
}

// Fields are read by position, so nodes that are not elements, such as loose text, are dropped
// here lest they shift the later fields.
std::vector<pugi::xml_node> elementChildren(pugi::xml_node parent) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element) out.push_back(c);
    return out;
}

std::string childText(pugi::xml_node e) { return std::string(trim(e.child_value())); }

// Parses the document and finds its root of the expected name; problems otherwise.
pugi::xml_node rootOf(pugi::xml_document& doc, Problems& p, const char* rootName) {
    // A failed parse gives a byte offset, not a node, so this problem is pushed directly with its
    // line looked up from the offset. The empty node returned on failure tests as false, which is
    // how the readers know to skip the element loop.
    pugi::xml_parse_result r = doc.load_buffer(p.text.data(), p.text.size());
    if (!r) {
        p.list.push_back({p.file, "document", p.lines.lineAt(r.offset), std::string("not XML: ") + r.description()});
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != rootName) {
        p.add(root, root.name(), std::string("the root element must be \"") + rootName + "\"");
        return {};
    }
    return root;
}

// A missing attribute reads as an empty text, and a number that kindOfId does not recognise is
// refused as well, so an id returned from here has a kind.
std::optional<int> idOf(pugi::xml_node e, Problems& p) {
    auto text = std::string(trim(e.attribute("ID").value()));
    auto id = parseInt(text);
    if (!e.attribute("ID") || !id || !kindOfId(static_cast<int>(*id))) {
        p.add(e, elementLabel(e), "attribute \"ID\" must be a whole number from 0 to 3999, not \"" + text + "\"");
        return std::nullopt;
    }
    return static_cast<int>(*id);
}

std::optional<bool> parseBool(std::string_view w) {
    std::string lower;
    for (char c : w) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// One catalogue element, or nothing with its problems added.
ItemRecord readCatalogueItem(pugi::xml_node e, Problems& p, const PictureCheck& hasPicture) {
    // Marks where this element's problems begin; those of earlier elements in the same file do not
    // count against it.
    const size_t before = p.list.size();
    const std::string label = elementLabel(e);
    auto id = idOf(e, p);
    auto type = parseItemType(trim(e.attribute("type").value()));
    // The kind is stated twice, by the type attribute and by the id's range, and the two must
    // agree. The comparison waits until both have been read.
    if (!type) p.add(e, label, "Can't convert this string to ItemType! (\"" + std::string(e.attribute("type").value()) + "\")");
    else if (id && kindOfId(*id) != type)
        p.add(e, label, "the id " + toText(*id) + " is not of the kind \"" + std::string(itemTypeName(*type)) + "\"");
    auto fields = elementChildren(e);
    // Returns at once because the code below indexes fields 0 to 4. Further children beyond the
    // fifth are ignored.
    if (fields.size() < 5) {
        p.add(e, label, "needs five child elements (repeatable, quality, equipment type, maxSum, picture), has " +
                            toText(fields.size()));
        return nullptr;
    }
    auto record = std::make_shared<ItemData>();
    // All the fields are converted before any is judged, so one run reports every bad value of the
    // element.
    auto repeatable = parseBool(childText(fields[0]));
    auto level = parseItemLevel(childText(fields[1]));
    auto equipment = parseEquipmentType(childText(fields[2]));
    auto maxSum = parseInt(childText(fields[3]));
    if (!repeatable) p.add(fields[0], label, "repeatable must be true or false, not \"" + childText(fields[0]) + "\"");
    if (!level) p.add(fields[1], label, "Can't convert this string to ItemLevel! (\"" + childText(fields[1]) + "\")");
    if (!equipment)
        p.add(fields[2], label, "Can't convert this string to EquipmentType! (\"" + childText(fields[2]) + "\")");
    if (!maxSum || *maxSum < 1 || *maxSum > 1'000'000)
        p.add(fields[3], label, "maxSum must be a whole number from 1 to 1000000, not \"" + childText(fields[3]) + "\"");
    if (childText(fields[4]).empty()) p.add(fields[4], label, "the picture name is empty");
    else checkText(fields[4], label, "the picture name", kMaxNameCharacters, p);
    // Looked up when nothing else is wrong with the element, and skipped when the caller gave no
    // check.
    if (p.list.size() == before && hasPicture && !hasPicture(childText(fields[4])))
        p.add(fields[4], label, "the picture \"" + childText(fields[4]) + "\" has no sprite");
    if (p.list.size() != before) return nullptr;
    // The optionals can be dereferenced from here on: an empty one has added a problem above, and
    // the element would have returned null.
    record->id = *id;
    record->itemType = *type;
    record->repeatable = *repeatable;
    record->level = *level;
    record->equipmentType = *equipment;
    record->maxSum = static_cast<int>(*maxSum);
    record->picName = childText(fields[4]);
    record->num = 1;
    return record;
}

}  // namespace

std::string FileProblem::text() const { return file + ":" + toText(line) + ": " + element + ": " + message; }

CatalogueRead readCatalogue(std::string_view xml, const std::string& fileName, const PictureCheck& hasPicture) {
    CatalogueRead out;
    Problems p{xml, fileName, {}};
    pugi::xml_document doc;
    pugi::xml_node root = rootOf(doc, p, "ItemMes");
    std::set<int> seen;
    // Without a usable root the loop runs over an empty list, and the problem from rootOf is what
    // remains.
    for (pugi::xml_node e : root ? elementChildren(root) : std::vector<pugi::xml_node>{}) {
        ItemRecord r = readCatalogueItem(e, p, hasPicture);
        if (!r) continue;
        // Ids need to be unique within the file, and the problem names the later element. A
        // rejected element never enters the set, so it does not make a following one a duplicate.
        if (!seen.insert(r->id).second) {
            p.add(e, elementLabel(e), "the id " + toText(r->id) + " is listed twice");
            continue;
        }
        out.records.push_back(std::move(r));
    }
    out.problems = std::move(p.list);
    // Elements are read to the end to collect their problems, but one bad element discards the
    // good ones too.
    if (!out.problems.empty()) out.records.clear();
    return out;
}

TooltipRead readTooltips(std::string_view xml, const std::string& fileName) {
    TooltipRead out;
    Problems p{xml, fileName, {}};
    pugi::xml_document doc;
    pugi::xml_node root = rootOf(doc, p, "TooltipData");
    std::set<int> seen;
    for (pugi::xml_node e : root ? elementChildren(root) : std::vector<pugi::xml_node>{}) {
        auto id = idOf(e, p);
        auto fields = elementChildren(e);
        if (fields.size() < 3) {
            p.add(e, elementLabel(e), "needs three child elements (name, introduction, effect), has " + toText(fields.size()));
            continue;
        }
        // Taken after idOf, so a bad id is not in this count; the test for a missing id below
        // covers it. The texts are checked even then, so both faults are reported together.
        const size_t before = p.list.size();
        checkText(fields[0], elementLabel(e), "the name", kMaxNameCharacters, p);
        checkText(fields[1], elementLabel(e), "the introduction", kMaxTextCharacters, p);
        checkText(fields[2], elementLabel(e), "the effect", kMaxTextCharacters, p);
        if (!id || p.list.size() != before) continue;
        if (!seen.insert(*id).second) {
            p.add(e, elementLabel(e), "the id " + toText(*id) + " is listed twice");
            continue;
        }
        out.tooltips.push_back({*id, ItemLevel::None, childText(fields[0]), childText(fields[1]), childText(fields[2])});
        // Added and cleared together with tooltips, so index i of both lists means the same tool
        // tip.
        out.lines.push_back(p.lineOf(e));
    }
    out.problems = std::move(p.list);
    if (!out.problems.empty()) {
        out.tooltips.clear();
        out.lines.clear();
    }
    return out;
}

std::vector<FileProblem> attachTooltips(std::vector<ItemRecord>& records, const TooltipRead& read,
                                        const std::string& fileName) {
    const std::vector<TooltipData>& tooltips = read.tooltips;
    std::vector<FileProblem> problems;
    // The map points into read.tooltips, which stays unchanged for the length of this call.
    std::map<int, const TooltipData*> byId;
    for (const TooltipData& t : tooltips) byId[t.id] = &t;
    std::set<int> used;
    for (ItemRecord& r : records) {
        auto it = byId.find(r->id);
        if (it == byId.end()) {
            problems.push_back({fileName, "TooltipData", 0, "no tool tip for the item " + toText(r->id)});
            continue;
        }
        // Writes through the shared pointer, so every holder of the record sees the tool tip.
        r->SetTooltip(*it->second);
        used.insert(r->id);
    }
    for (size_t i = 0; i < tooltips.size(); ++i)
        if (!used.count(tooltips[i].id))
            problems.push_back({fileName, "Tooltip ID=" + toText(tooltips[i].id), i < read.lines.size() ? read.lines[i] : 0,
                                "no item of this id in the catalogue"});
    return problems;
}

CatalogueFiles CatalogueFiles::in(const std::filesystem::path& folder) {
    const auto tips = folder / "Localization" / "CHN" / "CHS" / "Tooltip";
    return {folder / "ItemMes_Weapons.xml", tips / "Tooltip_Equipments_CHS.tooltip", folder / "ItemMes_Items.xml",
            tips / "Tooltip_Items_CHS.tooltip"};
}

namespace {

// Loads one catalogue with its tool tips into out. An unreadable catalogue ends the run; an
// unreadable or faulty tool-tip file is reported, and the records are still filed, just without
// their texts.
void loadPair(Catalogue& out, const std::filesystem::path& catalogue, const std::filesystem::path& tooltips,
              const PictureCheck& hasPicture) {
    auto append = [&out](std::vector<FileProblem> more) {
        out.problems.insert(out.problems.end(), more.begin(), more.end());
    };
    auto text = readFile(catalogue);
    if (!text) {
        out.problems.push_back({catalogue.string(), "document", 0, "the file cannot be read"});
        return;
    }
    CatalogueRead read = readCatalogue(*text, catalogue.string(), hasPicture);
    append(read.problems);
    if (auto tipText = readFile(tooltips)) {
        TooltipRead tips = readTooltips(*tipText, tooltips.string());
        append(tips.problems);
        // A rejected catalogue has nothing to pair with; every tool tip would be reported.
        if (tips.problems.empty() && read.problems.empty())
            append(attachTooltips(read.records, tips, tooltips.string()));
    } else {
        out.problems.push_back({tooltips.string(), "document", 0, "the file cannot be read"});
    }
    for (ItemRecord& r : read.records) {
        // The array has no place for a value 0: kinds count from 1, so kind 1 goes to index 0.
        auto& list = out.byKind[static_cast<int>(r->itemType) - 1];
        // One file cannot repeat an id, so a match here comes from the pair loaded earlier.
        // Searching this kind's list is enough, because a record's kind has been checked against
        // its id.
        bool twice = std::any_of(list.begin(), list.end(), [&r](const ItemRecord& o) { return o->id == r->id; });
        if (twice)
            out.problems.push_back({catalogue.string(), "Item ID=" + toText(r->id), 0, "the id is in another catalogue too"});
        else
            list.push_back(std::move(r));
    }
}

}  // namespace

Catalogue loadCatalogue(const CatalogueFiles& files, const PictureCheck& hasPicture) {
    Catalogue out;
    // Equipment goes first, so on an id shared by both catalogues its record stays and the problem
    // names the item file.
    loadPair(out, files.equipments, files.equipmentTooltips, hasPicture);
    loadPair(out, files.items, files.itemTooltips, hasPicture);
    return out;
}

}  // namespace minicade::InventorySystem

#pragma once
// Reading the item catalogue and its tool-tip files. Every problem names its file, element and
// line; a file with any problem is rejected whole, so a half-read catalogue never reaches a bag.
//
// Catalogue (root "ItemMes"): one element per item with the attributes "ID" and "type", and five
// child elements read by position, whatever their names: repeatable, quality, equipment type,
// maxSum, picture name. Tool tips (root "TooltipData"): one element per item with "ID" and three
// children by position: name, introduction, effect. Tool tips pair with records by id.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/ItemData.h"

namespace minicade::InventorySystem {

struct FileProblem {
    std::string file;
    std::string element;  // "Item ID=12", or the root's name
    int line = 0;
    std::string message;
    // "file:line: element: message".
    std::string text() const;
};

struct CatalogueRead {
    std::vector<ItemRecord> records;
    std::vector<FileProblem> problems;
};
// Whether a picture name has a sprite to draw; the game draws a stand-in for one that has not,
// a check of the files (given this) reports it.
using PictureCheck = std::function<bool(std::string_view picName)>;
CatalogueRead readCatalogue(std::string_view xml, const std::string& fileName, const PictureCheck& hasPicture = {});

struct TooltipRead {
    std::vector<TooltipData> tooltips;
    std::vector<int> lines;  // the line of each tool tip
    std::vector<FileProblem> problems;
};
TooltipRead readTooltips(std::string_view xml, const std::string& fileName);

// Gives each record the tool tip of its id. A tool tip without a record and a record without a
// tool tip are problems of the tool-tip file; the records that have theirs keep them.
std::vector<FileProblem> attachTooltips(std::vector<ItemRecord>& records, const TooltipRead& tooltips,
                                        const std::string& fileName);

// The files of the game's catalogue under one folder: the equipment and item catalogues and
// their Chinese tool tips.
struct CatalogueFiles {
    std::filesystem::path equipments, equipmentTooltips, items, itemTooltips;
    static CatalogueFiles in(const std::filesystem::path& folder);
};

// The whole catalogue as the game loads it: both catalogues with their tool tips, records by
// kind (specials and tasks have no catalogue), and every problem found on the way.
struct Catalogue {
    std::array<std::vector<ItemRecord>, kItemKinds> byKind;
    std::vector<FileProblem> problems;
    const std::vector<ItemRecord>& of(ItemType t) const { return byKind[static_cast<int>(t) - 1]; }
};
Catalogue loadCatalogue(const CatalogueFiles& files, const PictureCheck& hasPicture = {});

}  // namespace minicade::InventorySystem

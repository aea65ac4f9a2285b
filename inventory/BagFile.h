#pragma once
// The saved bag: an element "inventory_items" under the root of an XML file in the data folder,
// one "item" per record in bag order with the attributes "dataID" and "id" (at least four digits)
// and the children itemType, picName, repeatable, then num and maxSum for a countable record,
// then level and equipmentType for equipment.
//
// Reading takes the children by name and fills what an item lacks from the catalogue record of
// its id; an item whose id the catalogue lacks, or with a malformed attribute, number or word,
// is left out with a log line.
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "inventory/ItemData.h"

namespace minicade::InventorySystem {

constexpr const char* kBagElement = "inventory_items";

// The catalogue record of an id, or null.
using CatalogueLookup = std::function<const ItemData*(int id)>;

// Replaces the bag element of `root` (every one of that name) by one holding `bag`.
pugi::xml_node writeBag(pugi::xml_node root, const std::vector<ItemRecord>& bag);
// The records of a bag element; nothing (logged) for an element of another name. `leftOut`, when
// given, counts the items left out.
std::optional<std::vector<ItemRecord>> readBag(pugi::xml_node items, const CatalogueLookup& catalogue,
                                               int* leftOut = nullptr);

// <data folder>/test.xml.
std::filesystem::path bagFilePath();
// Writes the bag into the file, keeping whatever else it holds; creates it when missing.
bool saveBagFile(const std::filesystem::path& file, const std::vector<ItemRecord>& bag);
// The bag of the file: empty when the file or its bag element is missing. A file that is not
// XML is moved aside (to "<name>.broken-<n>") and an empty bag is used; a file with items left
// out is copied aside (to "<name>.unread-<n>") first, so that the next save loses none of them.
std::vector<ItemRecord> loadBagFile(const std::filesystem::path& file, const CatalogueLookup& catalogue);

}  // namespace minicade::InventorySystem

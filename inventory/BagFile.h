#pragma once
// The saved bag: an element "inventory_items" under the root of an XML file in the data folder,
// one "item" per record in bag order with the attributes "dataID" and "id" (at least four digits)
// and the children itemType, picName, repeatable, then num and maxSum for a countable record,
// then level and equipmentType for equipment.
//
// Reading takes the children by name and fills what an item lacks from the catalogue record of
// its id. An item that cannot be read (an id the catalogue lacks, as when a catalogue file failed
// to load, or a malformed attribute, number or word) is logged and kept as it stands: it is not
// shown, and every save writes it back unchanged, so a broken catalogue never costs an item.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "inventory/ItemData.h"

namespace minicade::InventorySystem {

constexpr const char* kBagElement = "inventory_items";

// The catalogue record of an id, or null.
using CatalogueLookup = std::function<const ItemData*(int id)>;

// Replaces the bag element of `root` (every one of that name) by one holding `bag`, then the
// `kept` item elements (their XML text) as they stood.
pugi::xml_node writeBag(pugi::xml_node root, const std::vector<ItemRecord>& bag,
                        const std::vector<std::string>& kept = {});
// The records of a bag element; nothing (logged) for an element of another name. `kept`, when
// given, receives the XML text of every item that could not be read.
std::optional<std::vector<ItemRecord>> readBag(pugi::xml_node items, const CatalogueLookup& catalogue,
                                               std::vector<std::string>* kept = nullptr);

// What a bag file held.
struct LoadedBag {
    std::vector<ItemRecord> records;
    // The items that could not be read, to be saved back unchanged.
    std::vector<std::string> kept;
    // Where a file that was not XML was moved to; the bag then starts empty.
    std::optional<std::filesystem::path> movedAside;
};

// <data folder>/test.xml.
std::filesystem::path bagFilePath();
// Writes the bag and the kept items into the file, keeping whatever else it holds; creates it
// when missing.
bool saveBagFile(const std::filesystem::path& file, const std::vector<ItemRecord>& bag,
                 const std::vector<std::string>& kept = {});
// The bag of the file: empty when the file or its bag element is missing. A file that is not
// XML is moved aside (to "<name>.broken-<n>") and an empty bag is used.
LoadedBag loadBagFile(const std::filesystem::path& file, const CatalogueLookup& catalogue);

}  // namespace minicade::InventorySystem

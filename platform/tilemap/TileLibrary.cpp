/*
 * Keeps shared tiles in one table of folders, each a list in order of registration. Adding and
 * looking up normalize the folder name the same way, so spellings that differ only in outer
 * slashes meet.
 */
#include "platform/tilemap/TileLibrary.h"

#include <algorithm>
#include <map>

#include "platform/Log.h"

namespace minicade {

namespace {

// Folder names are compared without surrounding slashes: "Tiles/" is "Tiles".
std::string folderKey(std::string_view folder) {
    while (!folder.empty() && folder.front() == '/') folder.remove_prefix(1);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // Inner slashes stay, so "Tiles/Cave" is a folder of its own.
    return std::string(folder);
}

std::map<std::string, std::vector<TileRef>, std::less<>>& folders() {
    static std::map<std::string, std::vector<TileRef>, std::less<>> table;
    return table;
}

}  // namespace

TileRef TileLibrary::add(std::string_view folder, Tile tile) {
    auto& list = folders()[folderKey(folder)];
    auto shared = std::make_shared<const Tile>(std::move(tile));
    auto same = std::find_if(list.begin(), list.end(), [&](const TileRef& t) { return t->name == shared->name; });
    // Takes over the old tile's place in the order. Only the pointer is swapped, so whoever holds
    // the old tile keeps it unchanged.
    if (same != list.end()) *same = shared;
    else list.push_back(shared);
    return shared;
}

TileRef TileLibrary::load(std::string_view folder, std::string_view name) {
    auto it = folders().find(folderKey(folder));
    if (it != folders().end())
        for (const TileRef& t : it->second)
            if (t->name == name) return t;
    Log::warning("tile '{0}' not found in '{1}'", name, folder);
    return nullptr;
}

std::vector<TileRef> TileLibrary::loadAll(std::string_view folder) {
    auto it = folders().find(folderKey(folder));
    // An unknown folder gives an empty list without a warning.
    return it == folders().end() ? std::vector<TileRef>{} : it->second;
}

void TileLibrary::clear() { folders().clear(); }

}  // namespace minicade

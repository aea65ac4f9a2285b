/*
 * Translates the inventory's enumerations to and from their names and derives an item's kind from
 * its id. Each name table is indexed by the enumeration's value, so one table serves both
 * directions: parsing searches it for a word and returns the index, naming reads it at the index.
 * A new enumerator needs its name at the matching place.
 */
#include "inventory/ItemTypes.h"

#include <array>
#include <cctype>

namespace minicade::InventorySystem {

namespace {

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Names indexed by the enumeration's value.
constexpr std::array<std::string_view, 5> kTypeNames{"", "Equipment", "Item", "Special", "Task"};
constexpr std::array<std::string_view, 7> kLevelNames{"None", "White", "Green", "Blue", "Purple", "Orange", "Pink"};
constexpr std::array<std::string_view, 7> kEquipmentNames{"None", "Head", "LeftHand", "RightHand", "Body", "Leg", "Foot"};

template <class E, size_t N>
std::optional<E> parseByName(std::string_view word, const std::array<std::string_view, N>& names) {
    // Empty names are skipped, so an empty word does not parse as ItemType 0, which is no
    // enumerator.
    for (size_t i = 0; i < N; ++i)
        if (!names[i].empty() && sameWord(word, names[i])) return static_cast<E>(i);
    return std::nullopt;
}

template <class E, size_t N>
std::string_view nameOf(E value, const std::array<std::string_view, N>& names) {
    // A negative value turns into a huge index here, so the one bound check below covers both
    // ends.
    auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view{"None"};
}

}  // namespace

std::optional<ItemType> kindOfId(int id) {
    // Negative ids need their own test, since -5 / 1000 is 0 and would count as equipment. Within
    // the range, 1005 gives 1 + 1 = 2, an item.
    if (id < 0 || id > kLargestId) return std::nullopt;
    return static_cast<ItemType>(id / 1000 + 1);
}

std::optional<ItemType> parseItemType(std::string_view w) { return parseByName<ItemType>(w, kTypeNames); }
std::optional<ItemLevel> parseItemLevel(std::string_view w) { return parseByName<ItemLevel>(w, kLevelNames); }
std::optional<EquipmentType> parseEquipmentType(std::string_view w) {
    return parseByName<EquipmentType>(w, kEquipmentNames);
}

std::string_view itemTypeName(ItemType t) { return nameOf(t, kTypeNames); }
std::string_view itemLevelName(ItemLevel l) { return nameOf(l, kLevelNames); }
std::string_view equipmentTypeName(EquipmentType e) { return nameOf(e, kEquipmentNames); }

std::string_view clickMenuLabel(ClickMenu entry) {
    switch (entry) {
        case ClickMenu::Use: return "使用";
        case ClickMenu::Equip: return "装备";
        case ClickMenu::Delete: return "删除";
        case ClickMenu::Sell: return "出售";
    }
    // Reached by a value cast from a number that matches no enumerator.
    return "无法解析";
}

}  // namespace minicade::InventorySystem

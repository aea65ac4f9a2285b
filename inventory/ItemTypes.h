#pragma once
// The inventory's enumerations, their names as the files write them, and the kind of an id.
#include <optional>
#include <string>
#include <string_view>

namespace minicade::InventorySystem {

enum class ItemType { Equipment = 1, Item = 2, Special = 3, Task = 4 };
enum class ItemLevel { None = 0, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Pink = 6 };
enum class EquipmentType { None = 0, Head = 1, LeftHand = 2, RightHand = 3, Body = 4, Leg = 5, Foot = 6 };
enum class ClickMenu { Use = 0, Equip = 1, Delete = 2, Sell = 3 };
enum class RoughEdge { LeftTop = 0, RightTop = 1, LeftBottom = 2, RightBottom = 3 };

constexpr int kItemKinds = 4;
constexpr int kLargestId = 3999;

// Ids count the kind in thousands: 0-999 equipment, 1000-1999 items, 2000-2999 specials,
// 3000-3999 tasks. Nothing for an id outside 0-3999.
std::optional<ItemType> kindOfId(int id);

// Words of the catalogue, any letter case ("equipment", "blue", "lefthand").
std::optional<ItemType> parseItemType(std::string_view word);
std::optional<ItemLevel> parseItemLevel(std::string_view word);
std::optional<EquipmentType> parseEquipmentType(std::string_view word);

// Value names as the saved bag writes them ("Equipment", "Blue", "LeftHand"); they parse back
// with the functions above.
std::string_view itemTypeName(ItemType t);
std::string_view itemLevelName(ItemLevel l);
std::string_view equipmentTypeName(EquipmentType e);

// "使用", "装备", "删除", "出售"; "无法解析" for a value outside the four.
std::string_view clickMenuLabel(ClickMenu entry);

}  // namespace minicade::InventorySystem

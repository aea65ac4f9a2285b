#pragma once
// The seeds the balance lab plays: "1-50", "7", or a comma list of both ("1-10,20,30-32").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minicade::content {

// More runs than this is a typing slip, not a plan.
inline constexpr size_t kMostSeeds = 10000;

// The seeds in the order given, each once; nullopt with the reason for text that is not a list.
std::optional<std::vector<uint64_t>> parseSeedList(std::string_view text, std::string& error);

}  // namespace minicade::content

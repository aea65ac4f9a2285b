#pragma once
// Loading and saving XML documents with logged errors; saving goes through writeFileAtomic.
#include <pugixml.hpp>

#include <filesystem>
#include <string_view>

namespace minicade {

// On failure the error and its offset are logged and `doc` keeps what it held before.
bool loadXmlFile(const std::filesystem::path& path, pugi::xml_document& doc);
bool loadXmlText(std::string_view text, pugi::xml_document& doc);

// UTF-8, indented with two blanks.
bool saveXmlFile(const std::filesystem::path& path, const pugi::xml_document& doc);

}  // namespace minicade

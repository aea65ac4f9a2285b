#pragma once
// Text from reports (game names, skill names, versions) goes into the statistics page as text,
// never as markup.
#include <string>
#include <string_view>

namespace minicade::server {

// & < > " ' as character references; usable in element text and in quoted attributes.
std::string htmlEscape(std::string_view text);

}  // namespace minicade::server

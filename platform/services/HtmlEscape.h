#pragma once
// Text from outside (names in reports, labels of a report page) goes into a page as text,
// never as markup.
#include <string>
#include <string_view>

namespace minicade {

// & < > " ' as character references; usable in element text and in quoted attributes.
std::string htmlEscape(std::string_view text);

}  // namespace minicade

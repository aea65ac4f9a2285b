#pragma once
// Who may read the statistics page: the caller that presents the configured token.
#include <string>
#include <string_view>

namespace minicade::server {

// True only when a token is configured and `presented` equals it. The time taken does not
// depend on where the two texts differ, nor on their lengths: both are hashed first.
bool statsTokenMatches(std::string_view presented, std::string_view configured);

// The token of "Authorization: Bearer TOKEN", else of the query parameter "token"; empty if none.
std::string presentedToken(std::string_view authorizationHeader, std::string_view queryToken);

}  // namespace minicade::server

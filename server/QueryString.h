#pragma once
// Splitting a request target into its path and its query parameters, keeping their order
// (the server's library hands them over sorted by key, which loses what the client sent).
#include <string>
#include <string_view>

#include "server/RecordedRequest.h"

namespace minicade::server {

// "%41" becomes "A"; a "%" not followed by two hex digits stays as written. With
// `plusIsBlank` (query keys and values, form encoding) "+" becomes a blank.
std::string percentDecode(std::string_view text, bool plusIsBlank);

// The decoded pairs of the query after "?", in order. "a=1&&b" gives (a,1), (b,""): empty
// groups are skipped, a group without "=" is a key with an empty value.
QueryParams parseQuery(std::string_view target);

}  // namespace minicade::server

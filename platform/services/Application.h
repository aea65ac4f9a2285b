#pragma once
// The application's identity and opening web addresses in the user's browser.
#include <functional>
#include <string>
#include <string_view>

namespace minicade {

// The settings "app.id" and "app.version".
std::string applicationId();
std::string applicationVersion();

using UrlOpener = std::function<bool(const std::string& url)>;

// Replaces what openUrl hands an accepted address to; an empty opener restores the default,
// which starts `xdg-open` without a shell. Returns the previous opener.
UrlOpener setUrlOpener(UrlOpener opener);

// Opens only http:// and https:// addresses that have a host, hold no blanks or control
// characters and are at most 2,048 characters long; anything else is logged and refused.
bool openUrl(std::string_view url);

}  // namespace minicade

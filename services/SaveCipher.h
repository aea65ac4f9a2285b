#pragma once
// The save cipher: AES-256-CBC with PKCS #7 padding under the key and IV texts of the settings
// "save.key" and "save.iv", as Base64 without line breaks. nullopt (logged) on failure; with
// `error`, the reason for the caller's own message.
#include <optional>
#include <string>
#include <string_view>

namespace minicade::Util {

std::optional<std::string> AESEncryption(std::string_view plainText);
std::optional<std::string> AESDecryption(std::string_view base64Text, std::string* error = nullptr);

}  // namespace minicade::Util

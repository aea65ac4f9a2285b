#pragma once
// AES-256-CBC with PKCS #7 padding (OpenSSL EVP) and standard Base64 without line breaks.
// Keys and IVs are raw bytes; nothing here ever writes a key to the log.
#include <optional>
#include <string>
#include <string_view>

namespace minicade {

inline constexpr size_t kAes256KeySize = 32;
inline constexpr size_t kAesBlockSize = 16;

// nullopt (with a log line) when the key is not 32 bytes or the IV not 16.
std::optional<std::string> aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
// nullopt (with a log line) also when the data is not whole blocks or its padding is wrong,
// which is how a wrong key usually shows.
std::optional<std::string> aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

std::string base64Encode(std::string_view bytes);
// Strict: only the standard alphabet, whole groups of four, "=" only as final padding and zero
// bits under it. Blanks and line ends around the text (as a file may end) are accepted.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace minicade

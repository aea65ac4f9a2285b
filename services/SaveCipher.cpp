/*
 * Enciphers and then Base64-encodes save text, and undoes both in the opposite order. Key and IV
 * are read from the settings on every call, so a file can be read back only while both settings
 * hold the values it was written with.
 */
#include "services/SaveCipher.h"

#include "platform/services/Crypto.h"
#include "platform/services/Settings.h"

namespace minicade::Util {

namespace {

std::string cipherKey() { return Settings::get("save.key"); }
std::string cipherIv() { return Settings::get("save.iv"); }

}  // namespace

std::optional<std::string> AESEncryption(std::string_view plainText) {
    auto cipher = aes256CbcEncrypt(plainText, cipherKey(), cipherIv());
    if (!cipher) return std::nullopt;
    return base64Encode(*cipher);
}

std::optional<std::string> AESDecryption(std::string_view base64Text, std::string* error) {
    auto fail = [&](const char* reason) -> std::optional<std::string> {
        if (error) *error = reason;
        return std::nullopt;
    };
    auto cipher = base64Decode(base64Text);
    // Told apart from the failure below, where the text decodes but the key or data does not fit.
    if (!cipher) return fail("not Base64 text");
    auto plain = aes256CbcDecrypt(*cipher, cipherKey(), cipherIv());
    if (!plain) return fail("does not decipher (another key, or damaged data)");
    return plain;
}

}  // namespace minicade::Util

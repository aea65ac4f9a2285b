/*
 * Converts between a profile and the text of its save file. Writing goes from Save to JSON and
 * then, if wanted, through the cipher; reading undoes these steps in reverse, and the first one to
 * fail ends it. `enciphered` must match how the text was written.
 */
#include "services/Save.h"

#include "services/SaveCipher.h"

namespace minicade {

namespace {

// T has to be named at the call, since neither argument reveals it.
template <class T>
std::optional<T> failWith(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> encodeSaveFile(const Save& save, bool enciphered) {
    // dumpCompact escapes everything outside ASCII, so the cipher's ASCII bytes lose nothing.
    std::string json = toJsonText(save);
    if (!enciphered) return json;
    return Util::AESEncryption(json);
}

std::optional<std::string> saveFileJson(std::string_view fileText, bool enciphered, std::string* error) {
    if (!enciphered) return std::string(fileText);
    return Util::AESDecryption(fileText, error);
}

std::optional<Save> parseSave(std::string_view jsonText, std::string* error) {
    std::string parseError;
    auto json = parseJson(jsonText, &parseError);
    if (!json) return failWith<Save>(error, "not JSON: " + parseError);
    Save save;
    // A failed conversion may have filled some fields already; returning nullopt drops that
    // partial profile.
    if (!fromJson(*json, save)) return failWith<Save>(error, "not a profile: a value has the wrong type");
    return save;
}

std::optional<Save> decodeSaveFile(std::string_view fileText, bool enciphered, std::string* error) {
    auto json = saveFileJson(fileText, enciphered, error);
    // saveFileJson has already set the reason.
    if (!json) return std::nullopt;
    return parseSave(*json, error);
}

}  // namespace minicade

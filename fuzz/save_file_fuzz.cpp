// The save file as `minicade save show` and the game read it: Base64, the cipher, the JSON and
// the profile. The first byte picks the form (plain or enciphered); plain text also goes
// through Base64 and the cipher on their own. What reads must write back and read again equal.
#include "FuzzInput.h"
#include "services/Save.h"
#include "platform/services/Crypto.h"
#include "platform/services/Json.h"

using namespace minicade;

namespace {

void showAndLoad(std::string_view fileText, bool enciphered) {
    std::string reason;
    auto json = saveFileJson(fileText, enciphered, &reason);
    if (!json) return;
    if (auto parsed = parseOutsideJson(*json, &reason)) (void)dumpCompact(*parsed);
    auto save = parseSave(*json, &reason);
    if (!save) return;
    auto again = decodeSaveFile(*encodeSaveFile(*save, false), false);
    fuzz::require(again && toJsonText(*again) == toJsonText(*save), "a profile that does not read back equal");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    bool enciphered = data[0] & 1;
    std::string_view rest = fuzz::text(data + 1, size - 1);
    showAndLoad(rest, enciphered);
    if (auto bytes = base64Decode(rest))
        fuzz::require(base64Decode(base64Encode(*bytes)) == bytes, "Base64 that does not round-trip");
    return 0;
}

// The version record the game server answers with: a JSON object of three texts. What reads
// comes back as plain text within the lengths a dialog can show.
#include "FuzzInput.h"
#include "online/VersionInfo.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto info = parseVersionInfo(fuzz::text(data, size));
    if (!info) return 0;
    fuzz::require(!info->version.empty() && info->version.size() <= 64, "a version text out of bounds");
    fuzz::require(info->description.size() <= 1000, "a description longer than a dialog shows");
    for (char c : info->version + info->description)
        fuzz::require(static_cast<unsigned char>(c) >= 0x20 || c == '\n', "a control character left in a text");
    (void)versionSortsBefore("1.0.0", info->version);
    return 0;
}

// Replay files (input scripts). A script that reads is ordered by frame, names reachable frames
// only, and reads back equal from its own text.
#include <algorithm>

#include "FuzzInput.h"
#include "platform/input/InputScript.h"

using namespace minicade;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    auto parsed = InputScript::parse(fuzz::text(data, size));
    if (!parsed) {
        fuzz::require(!parsed.error.empty(), "a refused script without a reason");
        return 0;
    }
    const auto& entries = parsed.script->entries();
    fuzz::require(std::is_sorted(entries.begin(), entries.end(),
                                 [](const auto& a, const auto& b) { return a.frame < b.frame; }),
                  "entries out of frame order");
    for (const auto& e : entries)
        fuzz::require(e.frame >= 0 && e.frame <= InputScript::kLastFrame, "an unreachable frame");
    auto again = InputScript::parse(parsed.script->toText());
    fuzz::require(again && *again.script == *parsed.script, "a script that does not read back equal");
    return 0;
}

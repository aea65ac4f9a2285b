#pragma once
// What every fuzz target shares: the input as text, a quiet logger, and a check that stops the
// run with a message when an invariant of the parsed result does not hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

namespace minicade::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Log lines are formatted (so their code runs) but go nowhere: millions of runs would
// otherwise spend their time writing warnings to standard error.
inline void quietLog() {
    static bool done = [] {
        Log::setSink([](LogLevel, const std::string&) {});
        return true;
    }();
    (void)done;
}

// An invariant the parser promises; a false one is a finding like a crash.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace minicade::fuzz

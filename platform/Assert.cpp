#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace minicade {

// Straight to standard error: the log's sink may be a test's capture, or switched off.
void invariantBroken(const char* condition, const char* why, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, why, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace minicade

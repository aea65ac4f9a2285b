// The version record read from the server: a version made only of control characters names
// no version, as an empty one does.
#include <gtest/gtest.h>

#include "online/VersionInfo.h"
#include "platform/Log.h"

namespace minicade {
namespace {

TEST(VersionRecord, AVersionOfControlCharactersOnlyNamesNone) {
    for (const char* body : {R"({"version":"\n\n"})", R"({"version":"\u0007\t"})", R"({"version":""})"}) {
        LogCapture log;
        EXPECT_FALSE(parseVersionInfo(body)) << body;
        EXPECT_TRUE(log.contains("names no version")) << body;
    }
    auto kept = parseVersionInfo(R"({"version":"\u00071.2\n"})");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->version, "1.2");
}

}  // namespace
}  // namespace minicade

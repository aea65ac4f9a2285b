// The logger writes what format() would, and a line it does not write is never formatted.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

using namespace minicade;

namespace counted {
// An argument that counts how often it is turned into text.
struct Arg {
    int value;
};
// Shared by all the cases, so each one sets it to zero before it logs; a count left over from the
// case before would spoil the comparison.
int texts = 0;
std::string toText(const Arg& a) {
    ++texts;
    return std::to_string(a.value);
}
}  // namespace counted

namespace {

// The expected text comes from calling format() with the same arguments, so odd patterns need no
// spelled-out result: the two only have to agree.
TEST(LogFormatting, WritesWhatFormatGives) {
    struct Case {
        const char* pattern;
    };
    // Two arguments are passed, so only {0} and {1} have a value. Other rows try escaped braces,
    // an index past the end, a negative one, a name and a brace left open.
    const Case cases[] = {{"plain {0} and {1}"}, {"{1}{0}{1}"},    {"{{0}} stays literal"}, {"{2} has no argument"},
                          {"{0:F2} ignores the part"}, {"{0,5}|"}, {"open { and }"},        {"{-1} {x} {"}};
    for (const Case& c : cases) {
        LogCapture log;
        Log::info(c.pattern, 1.5f, "two");
        ASSERT_EQ(log.lines().size(), 1u) << c.pattern;
        EXPECT_EQ(log.lines()[0].text, format(c.pattern, 1.5f, "two")) << c.pattern;
    }
}

TEST(LogFormatting, ALineThatIsNotWrittenIsNotFormatted) {
    struct Case {
        const char* what;
        bool enabled;
        LogLevel minimum;
        bool sink;
        LogLevel level;
        // Whether the argument must be turned into text, which is not the same as being written:
        // the last row formats an error that no sink receives.
        bool formatted;
    };
    const Case cases[] = {
        {"written", true, LogLevel::Info, true, LogLevel::Info, true},
        {"debug below the default minimum", true, LogLevel::Info, true, LogLevel::Debug, false},
        {"debug at its own minimum", true, LogLevel::Debug, true, LogLevel::Debug, true},
        {"switched off", false, LogLevel::Info, true, LogLevel::Error, false},
        {"below the minimum", true, LogLevel::Warning, true, LogLevel::Info, false},
        {"at the minimum", true, LogLevel::Warning, true, LogLevel::Warning, true},
        {"errors pass any minimum", true, LogLevel::Error, true, LogLevel::Error, true},
        {"no sink", true, LogLevel::Info, false, LogLevel::Warning, false},
        {"errors are counted without a sink", true, LogLevel::Info, false, LogLevel::Error, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Log::Sink kept;
        // setSink hands back the sink it replaces, here the capture's own, which is held until the
        // case is over.
        if (!c.sink) kept = Log::setSink(nullptr);
        Log::enabled(c.enabled);
        Log::minimumLevel(c.minimum);
        // The count may already hold errors from earlier cases, so the check below uses the
        // difference.
        int errorsBefore = Log::errorCount();
        counted::texts = 0;
        if (c.level == LogLevel::Debug) Log::debug("value {0}", counted::Arg{7});
        if (c.level == LogLevel::Info) Log::info("value {0}", counted::Arg{7});
        if (c.level == LogLevel::Warning) Log::warning("value {0}", counted::Arg{7});
        if (c.level == LogLevel::Error) Log::error("value {0}", counted::Arg{7});
        EXPECT_EQ(counted::texts, c.formatted ? 1 : 0) << c.what;
        // The last row expects one conversion but zero captured lines.
        bool shown = c.formatted && c.sink;
        EXPECT_EQ(log.count("value 7"), shown ? 1 : 0) << c.what;
        EXPECT_EQ(Log::errorCount() - errorsBefore, c.level == LogLevel::Error && c.enabled ? 1 : 0) << c.what;
        // Put back before the capture is destroyed at the end of this pass.
        if (!c.sink) Log::setSink(std::move(kept));
    }
    EXPECT_EQ(Log::minimumLevel(), LogLevel::Info);  // each capture restored the level it found
}

TEST(LogFormatting, ASinkThatLogsKeepsBothLinesWhole) {
    // Plain lines (no arguments) and formatted ones share the kept buffer, in either nesting.
    struct Case {
        const char* what;
        void (*outer)();
        void (*inner)();
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"formatted in formatted", [] { Log::info("outer {0}", 1); }, [] { Log::info("inner {0}", 2); },
         {"outer 1", "inner 2", "inner 2", "outer 1"}},
        {"plain in formatted", [] { Log::info("outer {0}", 1); }, [] { Log::info("an inner line longer than a short string"); },
         {"outer 1", "an inner line longer than a short string", "an inner line longer than a short string", "outer 1"}},
        {"formatted in plain", [] { Log::info("an outer line longer than a short string"); }, [] { Log::info("inner {0}", 2); },
         {"an outer line longer than a short string", "inner 2", "inner 2", "an outer line longer than a short string"}},
    };
    for (const Case& c : cases) {
        LogCapture outer;
        std::vector<std::string> seen;
        // The sink holds references to seen and c, so it must be replaced before either goes out
        // of scope.
        Log::Sink previous = Log::setSink([&](LogLevel, const std::string& line) {
            seen.push_back(line);
            // Only the first call logs again, otherwise the sink would call itself without end.
            // First row: the outer call stores "outer 1", the nested one stores "inner 2" twice as
            // the size is already 2, then the outer one stores "outer 1" again.
            if (seen.size() == 1) c.inner();
            seen.push_back(line);  // the outer line, read again after the inner one was written
        });
        c.outer();
        Log::setSink(std::move(previous));
        EXPECT_EQ(seen, c.seen) << c.what;
    }
    // The buffer is free again afterwards: a plain line after a longer one is not a mix of both.
    LogCapture log;
    Log::info("a first line that is rather long");
    Log::info("short");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text, "short");
}

}  // namespace

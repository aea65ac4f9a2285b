#pragma once
// The engine's logger: one global switch, four levels with a minimum level, `{0}`-style
// formatting, and a sink that tests can replace to capture lines. A line that would not be
// written (switch off, below the minimum level, no sink) is dropped before it is formatted.
// Debug lines are traces for whoever works on the code (per frame, per spawn); the default
// minimum (Info) drops them, so they cost nothing in a normal run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace minicade {

enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error" (any case); nothing for another text.
std::optional<LogLevel> parseLogLevel(std::string_view text);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void enabled(bool on);
    static bool enabled();
    // Lines below `level` are dropped (Info, the default, drops debug lines). Errors are always kept.
    static void minimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    // Whether a line of `level` would be written now; an error counts even without a sink.
    static bool writes(LogLevel level);

    static void write(LogLevel level, std::string_view text);

    template <class... A>
    static void debug(std::string_view pattern, const A&... args) { emit(LogLevel::Debug, pattern, args...); }
    template <class... A>
    static void info(std::string_view pattern, const A&... args) { emit(LogLevel::Info, pattern, args...); }
    template <class... A>
    static void warning(std::string_view pattern, const A&... args) { emit(LogLevel::Warning, pattern, args...); }
    template <class... A>
    static void error(std::string_view pattern, const A&... args) { emit(LogLevel::Error, pattern, args...); }

    // Replaces where lines go (standard error by default); returns the previous sink.
    static Sink setSink(Sink sink);
    // Lines written at Error level since start, whether or not a sink showed them.
    static int errorCount();

private:
    template <class... A>
    static void emit(LogLevel level, std::string_view pattern, const A&... args) {
        if (!writes(level)) return;
        if constexpr (sizeof...(A) == 0) {
            write(level, pattern);
        } else {
            const std::string texts[] = {toText(args)...};
            writeFormatted(level, pattern, texts, sizeof...(A));
        }
    }
    // As format(pattern, args...) then write(), into a buffer kept between lines.
    static void writeFormatted(LogLevel level, std::string_view pattern, const std::string* args, size_t count);
};

// Collects log lines of every level, debug included, while alive; restores the previous sink,
// switch and minimum level on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    int errors() const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    bool previousEnabled_;
    LogLevel previousMinimum_;
};

}  // namespace minicade

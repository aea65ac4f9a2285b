/*
 * Filters log lines by switch, level and sink, builds the accepted ones in a buffer kept per
 * thread, and hands them to the current sink under one lock. The settings are atomics, so the
 * filter needs no lock; the sink itself is touched only with the mutex held. LogCapture borrows
 * this shared state for its lifetime, swapping in its own sink and settings and then putting the
 * old ones back.
 */
#include "platform/Log.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace minicade {

namespace {
std::atomic<bool> g_enabled = true;
std::atomic<LogLevel> g_minimum = LogLevel::Info;
// Mirrors whether the sink is set, so that writes() can ask without taking the mutex.
std::atomic<bool> g_hasSink = true;
std::atomic<int> g_errors = 0;
// Recursive because a sink runs with the lock held and may log in turn on the same thread.
std::recursive_mutex g_mutex;  // lines may come from server threads too

void writeToStderr(LogLevel level, const std::string& text) {
    const char* tag = level == LogLevel::Error     ? "error: "
                      : level == LogLevel::Warning ? "warning: "
                      : level == LogLevel::Debug   ? "debug: "
                                                   : "";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}

// Created on first use, so logging works even while other files' globals are still being
// initialised.
Log::Sink& sink() {
    static Log::Sink s = writeToStderr;
    return s;
}

void deliver(LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) ++g_errors;
    std::lock_guard lock(g_mutex);
    // Tested again under the lock: errors come here even without a sink, and another thread may
    // have removed it since writes() was asked.
    if (sink()) sink()(level, line);
}
}  // namespace

std::optional<LogLevel> parseLogLevel(std::string_view text) {
    std::string lower(trim(text));
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

void Log::enabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }
void Log::minimumLevel(LogLevel level) { g_minimum = level; }
LogLevel Log::minimumLevel() { return g_minimum; }

bool Log::writes(LogLevel level) {
    if (!g_enabled) return false;
    // Relies on the enum running from Debug up to Error. With a minimum of Warning, Info is
    // dropped and Warning passes if there is a sink. The switch comes first, so while it is off
    // even errors are neither written nor counted.
    return level == LogLevel::Error || (level >= g_minimum && g_hasSink);
}
int Log::errorCount() { return g_errors; }

namespace {
// Builds the line with `fill` in a buffer kept across lines, and delivers it. A sink may log in
// turn; only the outermost line uses the kept buffer.
template <class Fill>
void deliverBuilt(LogLevel level, Fill fill) {
    thread_local std::string kept;
    thread_local bool keptInUse = false;
    // The sink is still reading `kept` through a reference, so a line logged from inside it must
    // be built elsewhere.
    if (keptInUse) {
        std::string line;
        fill(line);
        deliver(level, line);
        return;
    }
    keptInUse = true;
    kept.clear();
    try {
        fill(kept);
        deliver(level, kept);
    } catch (...) {
        // Without this reset, one exception would leave the thread building every later line in a
        // fresh string.
        keptInUse = false;
        throw;
    }
    keptInUse = false;
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (!writes(level)) return;
    deliverBuilt(level, [text](std::string& line) { line.append(text); });
}

void Log::writeFormatted(LogLevel level, std::string_view pattern, const std::string* args, size_t count) {
    if (!writes(level)) return;
    deliverBuilt(level, [&](std::string& line) { appendFormatted(line, pattern, std::span(args, count)); });
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard lock(g_mutex);
    auto old = std::move(sink());
    sink() = std::move(s);
    g_hasSink = static_cast<bool>(sink());
    return old;
}

// The old settings are read in the initialisers, before the body changes them. The sink holds
// `this`, so the capture must stay at its address, and nested captures must end in reverse order.
LogCapture::LogCapture() : previousEnabled_(Log::enabled()), previousMinimum_(Log::minimumLevel()) {
    previous_ = Log::setSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
    Log::enabled(true);
    Log::minimumLevel(LogLevel::Debug);
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
    Log::enabled(previousEnabled_);
    Log::minimumLevel(previousMinimum_);
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::errors() const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace minicade

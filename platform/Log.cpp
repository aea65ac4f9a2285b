#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace minicade {

namespace {
std::atomic<bool> g_enabled = true;
std::atomic<int> g_errors = 0;
std::recursive_mutex g_mutex;  // lines may come from server threads too

void writeToStderr(LogLevel level, const std::string& text) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}

Log::Sink& sink() {
    static Log::Sink s = writeToStderr;
    return s;
}
}  // namespace

void Log::enabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }
int Log::errorCount() { return g_errors; }

void Log::write(LogLevel level, std::string_view text) {
    if (!g_enabled) return;
    if (level == LogLevel::Error) ++g_errors;
    std::lock_guard lock(g_mutex);
    if (sink()) sink()(level, std::string(text));
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard lock(g_mutex);
    auto old = std::move(sink());
    sink() = std::move(s);
    return old;
}

LogCapture::LogCapture() : previousEnabled_(Log::enabled()) {
    previous_ = Log::setSink([this](LogLevel l, const std::string& t) { lines_.push_back({l, t}); });
    Log::enabled(true);
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
    Log::enabled(previousEnabled_);
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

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

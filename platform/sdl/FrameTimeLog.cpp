/*
 * Opens the file once, at construction, replacing its old contents; with no path or a failed open,
 * file_ stays null and add does nothing.
 */
#include "platform/sdl/FrameTimeLog.h"

#include "platform/Log.h"
#include "platform/services/Settings.h"

namespace minicade::window {

namespace {
constexpr int kFramesPerFlush = 300;
}

FrameTimeLog::FrameTimeLog() {
    std::string path = Settings::get("window.frameTimes");
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) Log::warning("window.frameTimes: cannot write {0}; frame times are not kept", path);
}

FrameTimeLog::~FrameTimeLog() {
    if (file_) std::fclose(file_);
}

void FrameTimeLog::add(double workMs, double intervalMs) {
    if (!file_) return;
    std::fprintf(file_, "%.3f %.3f\n", workMs, intervalMs);
    // At most 299 lines wait for a flush.
    if (++unflushed_ >= kFramesPerFlush) {
        std::fflush(file_);
        unflushed_ = 0;
    }
}

}  // namespace minicade::window

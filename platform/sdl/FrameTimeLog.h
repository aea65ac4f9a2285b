#pragma once
// Frame times of the window loop written to a file, one line per frame ("work_ms interval_ms":
// the time spent stepping, drawing and presenting, and the time since the previous frame), for
// long runs whose percentiles are read afterwards. Off unless the setting window.frameTimes
// names a file. Lines are flushed every few seconds, so a run that is killed keeps them.
#include <cstdio>
#include <string>

namespace minicade::window {

class FrameTimeLog {
public:
    FrameTimeLog();
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    void add(double workMs, double intervalMs);

private:
    std::FILE* file_ = nullptr;
    int unflushed_ = 0;
};

}  // namespace minicade::window

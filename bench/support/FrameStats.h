#pragma once
// What every arena scenario measures: frame times, allocations per frame, memory, log lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/AllocationCount.h"

namespace minicade::bench {

// ---------------------------------------------------------------- memory

// Resident set figures of this process from /proc, in MB; `peak` is the high-water mark since the
// last resetPeakMemory().
inline double procStatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::char_traits<char>::length(field), nullptr) / 1024.0;
    return 0;
}
inline double peakMemoryMb() { return procStatusMb("VmHWM:"); }
inline double residentMemoryMb() { return procStatusMb("VmRSS:"); }
// What the program holds on the heap now: unlike the resident set, it falls when memory is freed,
// so it tells growth from memory the allocator keeps for reuse.
inline double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }
// Writing 5 to clear_refs resets the high-water mark, so each scenario reports its own peak.
inline void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// ---------------------------------------------------------------- the log

// Log lines are formatted as in a real run (that cost is part of a frame) but go nowhere; the
// count is reported.
// With MINICADE_BENCH_SHOW_LOG set, the first lines are shown.
class QuietLog {
public:
    QuietLog()
        : previous_(Log::setSink([this](LogLevel, const std::string& line) {
              if (++lines_ <= 5 && std::getenv("MINICADE_BENCH_SHOW_LOG")) std::fprintf(stderr, "log: %s\n", line.c_str());
          })) {}
    ~QuietLog() { Log::setSink(previous_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
    uint64_t lines() const { return lines_; }

private:
    uint64_t lines_ = 0;
    Log::Sink previous_;
};

// ---------------------------------------------------------------- frame statistics

struct FrameStats {
    std::vector<double> ms;
    uint64_t allocations = 0;

    void reserve(size_t frames) { ms.reserve(frames); }
    double percentile(double p) {
        if (ms.empty()) return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
        return sorted[i];
    }
    void report(benchmark::State& state, double objects) {
        double median = percentile(0.5);
        state.counters["median_ms"] = median;
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["objects"] = objects;
        state.counters["ns_per_object"] = objects > 0 ? median * 1e6 / objects : 0;
        state.counters["allocs_per_frame"] = ms.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(ms.size());
        state.counters["peak_rss_mb"] = peakMemoryMb();
    }
};

// Every scenario reports the same counters (zero where one does not apply), so that the CSV
// output has one set of columns.
inline void fillCounters(benchmark::State& state) {
    for (const char* name : {"median_ms", "p99_ms", "objects", "ns_per_object", "allocs_per_frame", "peak_rss_mb",
                             "projectiles", "log_lines", "x_real_time", "rss_after_1min_mb", "rss_after_10min_mb", "rss_end_mb",
                             "heap_after_10min_mb", "heap_end_mb", "game_s",
                             "kills", "level", "waves_done"})
        state.counters.try_emplace(name, 0);
}

// Steps the engine once per benchmark iteration, timing each frame and counting its allocations.
// Kept out of line, so that a profiler can collect the measured frames alone.
template <class PerFrame>
[[gnu::noinline]] void measureFrames(benchmark::State& state, Engine& engine, FrameStats& stats, PerFrame perFrame) {
    stats.reserve(static_cast<size_t>(state.max_iterations));
    beginAllocationTrace();
    for (auto _ : state) {
        uint64_t allocationsBefore = allocationCount();
        auto start = std::chrono::steady_clock::now();
        engine.step();
        auto end = std::chrono::steady_clock::now();
        stats.allocations += allocationCount() - allocationsBefore;
        stats.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        perFrame();
    }
    endAllocationTrace();
    // MINICADE_BENCH_FRAME_TIMES: every measured frame's time, to tell a periodic hitch from noise.
    if (std::getenv("MINICADE_BENCH_FRAME_TIMES"))
        for (size_t i = 0; i < stats.ms.size(); ++i) std::fprintf(stderr, "frame %zu: %.3f ms\n", i, stats.ms[i]);
}

}  // namespace minicade::bench

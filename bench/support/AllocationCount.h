#pragma once
// Counts the program's heap allocations (it replaces the global operator new), and with
// MINICADE_BENCH_TRACE_ALLOCS traces where the measured frames allocate: call chains as offsets
// into the program (for addr2line -f -C -e <program>), counted and printed after each run.
#include <cstdint>

namespace minicade::bench {

// Allocations since the program started.
uint64_t allocationCount();
// Tracing of the allocations between the two calls, when MINICADE_BENCH_TRACE_ALLOCS is set.
void beginAllocationTrace();
void endAllocationTrace();
// Leaves out of the trace what happens between the two (the untimed part of a measured frame).
void suspendAllocationTrace();
void resumeAllocationTrace();

}  // namespace minicade::bench

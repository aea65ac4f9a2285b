/*
 * Replaces the global operator new and delete, so that allocations through them bump one atomic
 * counter, which allocationCount() reads. The throwing forms also call the trace, which, while on,
 * files the current call chain in a fixed hash table. beginAllocationTrace() turns it on;
 * endAllocationTrace() prints the table, most frequent chain first, empties it and turns it off.
 * Suspending mutes the trace but not the counter.
 */
#include "support/AllocationCount.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <new>
#include <vector>

namespace {
std::atomic<uint64_t> g_allocations{0};

// MINICADE_BENCH_TRACE_ALLOCS: where the measured frames allocate, as offsets into the program
// (for addr2line -f -C -e bench_arena_bench), counted by call chain and printed after each run.
struct AllocTrace {
    static constexpr int kDepth = 12, kSkip = 1, kSlots = 4096;
    struct Slot {
        void* chain[kDepth];
        uint64_t count;
    };
    // `inside` stops the trace from entering itself: operator new calls note(), so an allocation
    // made while noting or printing would otherwise recurse or change the table being read.
    bool on = false, inside = false, suspended = false;
    Slot slots[kSlots];
    void note() {
        if (!on || inside || suspended) return;
        inside = true;
        void* frames[kDepth + kSkip];
        int n = backtrace(frames, kDepth + kSkip);
        std::size_t h = 0;
        for (int i = kSkip; i < n; ++i) h = h * 31 + reinterpret_cast<std::uintptr_t>(frames[i]);
        // Linear probing from the hash: a zero count marks a free slot, a different chain moves on
        // to the next. Once all 4096 slots hold other chains, a new chain is dropped.
        for (int probe = 0; probe < kSlots; ++probe) {
            Slot& s = slots[(h + static_cast<std::size_t>(probe)) % kSlots];
            if (s.count == 0) {
                for (int i = 0; i < kDepth; ++i) s.chain[i] = i + kSkip < n ? frames[i + kSkip] : nullptr;
            } else if (!std::equal(s.chain, s.chain + kDepth, frames + kSkip)) {
                continue;
            }
            ++s.count;
            break;
        }
        inside = false;
    }
    void print() {
        inside = true;
        std::vector<Slot*> used;
        for (Slot& s : slots)
            if (s.count) used.push_back(&s);
        std::sort(used.begin(), used.end(), [](Slot* a, Slot* b) { return a->count > b->count; });
        for (size_t i = 0; i < used.size() && i < 40; ++i) {
            std::fprintf(stderr, "allocs %8llu:", static_cast<unsigned long long>(used[i]->count));
            for (void* f : used[i]->chain) {
                Dl_info info{};
                // Subtracting the load base makes the offset independent of where the module was
                // mapped: a frame at 0x5120 in a module loaded at 0x5000 prints as +0x120.
                if (f && dladdr(f, &info) && info.dli_fbase)
                    std::fprintf(stderr, " %s+%#lx", std::strrchr(info.dli_fname, '/') ? std::strrchr(info.dli_fname, '/') + 1 : info.dli_fname,
                                 static_cast<unsigned long>(static_cast<char*>(f) - static_cast<char*>(info.dli_fbase)));
            }
            std::fprintf(stderr, "\n");
        }
        // Zero counts are enough to free the slots, since note() rewrites the chain when it claims
        // one.
        for (Slot& s : slots) s.count = 0;
        inside = false;
    }
};
// Static storage starts zeroed, so every slot is free before the first note().
AllocTrace g_trace;

void* countedAlloc(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_trace.note();
    // malloc(0) may return null, which would look like exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* countedAlignedAlloc(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_trace.note();
    auto align = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as C11 asks of aligned_alloc: 33
    // bytes at alignment 32 become 64.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return countedAlloc(n); }
void* operator new[](std::size_t n) { return countedAlloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return countedAlignedAlloc(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedAlignedAlloc(n, a); }
// Every form of delete can use free, because both malloc and aligned_alloc memory may be released
// with it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace minicade::bench {

uint64_t allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void beginAllocationTrace() { g_trace.on = std::getenv("MINICADE_BENCH_TRACE_ALLOCS") != nullptr; }

void endAllocationTrace() {
    if (g_trace.on) g_trace.print();
    g_trace.on = false;
    // Cleared even when tracing was off, so that a run ending suspended doesn't mute the next one.
    g_trace.suspended = false;
}

void suspendAllocationTrace() { g_trace.suspended = true; }
void resumeAllocationTrace() { g_trace.suspended = false; }

}  // namespace minicade::bench

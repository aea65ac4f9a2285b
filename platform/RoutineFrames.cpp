// Recycled routine frames. Each frame size (rounded up to a multiple of kGranule) has a free list
// threaded through the freed frames themselves, so a routine started in steady state reuses a
// frame of an earlier one. Lists are per thread; frames held there go back to the system when the
// thread ends. Frames larger than the biggest class come straight from the system.
#include <new>

#include "platform/Routine.h"

namespace minicade {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeFrame {
    FreeFrame* next;
};

class FrameLists {
public:
    FrameLists() = default;
    FrameLists(const FrameLists&) = delete;
    FrameLists& operator=(const FrameLists&) = delete;
    ~FrameLists() {
        for (FreeFrame*& head : heads_)
            while (head) ::operator delete(std::exchange(head, head->next));
        open_ = false;
    }
    void* take(std::size_t cls) {
        FreeFrame* f = open_ ? heads_[cls] : nullptr;
        if (!f) return ::operator new((cls + 1) * kGranule);
        heads_[cls] = f->next;
        return f;
    }
    void give(void* frame, std::size_t cls) noexcept {
        // Routines of objects that outlive this thread's lists (statics at exit) free directly.
        if (!open_) return ::operator delete(frame);
        heads_[cls] = new (frame) FreeFrame{heads_[cls]};
    }

private:
    FreeFrame* heads_[kClasses] = {};
    bool open_ = true;
};

thread_local FrameLists t_frames;

std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

// Under the address sanitizer every frame is its own allocation, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = kRecycle ? classOf(size) : kClasses;
    return cls < kClasses ? t_frames.take(cls) : ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t cls = kRecycle ? classOf(size) : kClasses;
    if (cls < kClasses) t_frames.give(frame, cls);
    else ::operator delete(frame);
}

}  // namespace minicade

#pragma once
// Timers by due time, for the routine scheduler: a ring of slots, each 1/128 s of its clock long,
// holds the timers that fall due within the next 16 s; later ones wait in a heap until they come
// within reach. Adding a timer costs the same however many there are, and taking the due ones
// costs what is due plus the slots passed. The due ones of a slot come out in the order they
// were added, slot after slot; the scheduler puts them in its own order, which that makes cheap. The slots hold their timers in chunks from one shared store, so
// the memory follows the timers set at once, not the busiest second of every slot.
//
// `Entry` has a `double due`. Times never go back (game and unscaled time only grow).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Assert.h"

namespace minicade {

template <class Entry>
class TimerWheel {
public:
    TimerWheel() : slots_(kSlots, kNone) {}

    void push(const Entry& e) {
        if (!(e.due < horizon())) {  // far ahead, or never (infinite)
            far_.push_back(e);
            std::push_heap(far_.begin(), far_.end(), later);
            return;
        }
        int64_t slot = std::max(slotOf(e.due), cursor_);
        MINICADE_ASSERT(slot < cursor_ + kSlots, "a timer within reach lies in the ring's current turn");
        add(slots_[static_cast<size_t>(slot % kSlots)], e);
    }

    // Calls take(entry) for every entry due at `now` or before; take must not add timers.
    template <class Take>
    void takeDue(double now, Take&& take) {
        int64_t target = std::max(slotOf(now), cursor_);
        int64_t last = std::min(target, cursor_ + kSlots - 1);  // a long jump visits each slot once
        for (int64_t s = cursor_; s <= last; ++s) drain(slots_[static_cast<size_t>(s % kSlots)], now, take);
        cursor_ = target;
        while (!far_.empty() && far_.front().due < horizon()) {
            std::pop_heap(far_.begin(), far_.end(), later);
            Entry e = far_.back();
            far_.pop_back();
            if (e.due <= now) take(e);
            else push(e);
        }
    }

    // Drops the far entries that `keep` refuses (timers of routines that ended long before they
    // were due), so that such timers do not pile up.
    template <class Keep>
    void pruneFar(Keep&& keep) {
        std::erase_if(far_, [&](const Entry& e) { return !keep(e); });
        std::make_heap(far_.begin(), far_.end(), later);
    }
    size_t farCount() const { return far_.size(); }

private:
    static constexpr int64_t kSlots = 2048;
    static constexpr double kSlotLength = 1.0 / 128;
    static constexpr int kChunkSize = 64;
    static constexpr int32_t kNone = -1;
    struct Chunk {
        Entry entries[kChunkSize];
        int count = 0;
        int32_t next = kNone;
    };

    // floor(t / kSlotLength) without the library call it compiles to on a plain x86-64 target.
    static int64_t slotOf(double t) {
        double x = t / kSlotLength;
        auto s = static_cast<int64_t>(x);
        return s - (x < static_cast<double>(s) ? 1 : 0);
    }
    double horizon() const { return static_cast<double>(cursor_ + kSlots) * kSlotLength; }
    static bool later(const Entry& a, const Entry& b) { return a.due > b.due; }

    // `head` is the slot's first chunk, the one that takes new entries.
    void add(int32_t& head, const Entry& e) {
        if (head == kNone || chunks_[static_cast<size_t>(head)].count == kChunkSize) {
            int32_t fresh;
            if (!spare_.empty()) {
                fresh = spare_.back();
                spare_.pop_back();
            } else {
                fresh = static_cast<int32_t>(chunks_.size());
                chunks_.emplace_back();
                // A slot's chain and the spare chunks are chunks too: with room for every chunk,
                // draining never grows them.
                if (spare_.capacity() < chunks_.size()) {
                    spare_.reserve(chunks_.capacity());
                    chain_.reserve(chunks_.capacity());
                }
            }
            Chunk& c = chunks_[static_cast<size_t>(fresh)];
            c.count = 0;
            c.next = head;
            head = fresh;
        }
        Chunk& c = chunks_[static_cast<size_t>(head)];
        c.entries[c.count++] = e;
    }

    // Takes the slot's due entries; the others (of a slot only partly passed) go back into it.
    template <class Take>
    void drain(int32_t& head, double now, Take& take) {
        kept_.clear();
        // The list runs from the newest chunk to the oldest: walked backwards, the entries come
        // out in the order they were added.
        chain_.clear();
        for (int32_t i = head; i != kNone; i = chunks_[static_cast<size_t>(i)].next) chain_.push_back(i);
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
            Chunk& c = chunks_[static_cast<size_t>(*it)];
            for (int k = 0; k < c.count; ++k) {
                if (c.entries[k].due <= now) take(c.entries[k]);
                else kept_.push_back(c.entries[k]);
            }
            spare_.push_back(*it);
        }
        head = kNone;
        for (const Entry& e : kept_) add(head, e);
    }

    std::vector<int32_t> slots_;  // each slot's first chunk
    std::vector<Chunk> chunks_;
    std::vector<int32_t> spare_;  // chunks holding nothing
    std::vector<Entry> kept_;
    std::vector<int32_t> chain_;  // the chunks of the slot being drained
    std::vector<Entry> far_;  // a heap, the earliest first
    int64_t cursor_ = 0;      // the slot of the last look; earlier slots are empty
};

}  // namespace minicade

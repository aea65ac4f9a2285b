#pragma once
// Values by 64-bit key in one flat table (open addressing with linear probing; a removal shifts
// the entries after it back, so no tombstones build up). Adding and removing allocates nothing
// once the table has grown to the most entries it held at once; trigger pairs come and go every
// step. A pointer from find() holds until the next add or remove.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace minicade {

template <class Value>
class PairTable {
public:
    Value* find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    const Value* find(uint64_t key) const { return const_cast<PairTable*>(this)->find(key); }
    bool contains(uint64_t key) const { return find(key) != nullptr; }

    // Adds the entry unless the key is there; returns the value under the key.
    Value& add(uint64_t key, const Value& value) {
        if ((size_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(key);
        for (; slots_[i].used; i = next(i))
            if (slots_[i].key == key) return slots_[i].value;
        slots_[i] = {key, value, true};
        ++size_;
        return slots_[i].value;
    }

    bool remove(uint64_t key) {
        if (slots_.empty()) return false;
        size_t i = home(key);
        for (; slots_[i].used; i = next(i))
            if (slots_[i].key == key) break;
        if (!slots_[i].used) return false;
        // Backward shift: every later entry of the run whose home is not between the hole and
        // itself moves into the hole.
        for (size_t j = next(i);; j = next(j)) {
            if (!slots_[j].used) break;
            size_t h = home(slots_[j].key);
            bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i].used = false;
        --size_;
        return true;
    }

    size_t size() const { return size_; }

    template <class Visit>
    void forEach(Visit&& visit) {
        for (Slot& s : slots_)
            if (s.used) visit(s.key, s.value);
    }

private:
    struct Slot {
        uint64_t key = 0;
        Value value{};
        bool used = false;
    };

    size_t home(uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<size_t>(key) & (slots_.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) add(s.key, s.value);
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t size_ = 0;
};

}  // namespace minicade

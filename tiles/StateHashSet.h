#pragma once
// A set of 64-bit state digests in one flat table (open addressing, linear probing, at most
// half full), so that a remembered state costs 8 to 16 bytes and no allocation of its own.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace minicade::ThreeTilesMatch {

class StateHashSet {
public:
    bool contains(uint64_t hash) const;
    void insert(uint64_t hash);
    size_t size() const { return count_; }
    size_t bytes() const { return slots_.capacity() * sizeof(uint64_t); }

private:
    // 0 marks an empty slot; a digest of 0 is stored as 1.
    static uint64_t stored(uint64_t hash) { return hash == 0 ? 1 : hash; }
    size_t slotOf(uint64_t hash) const { return static_cast<size_t>(hash) & (slots_.size() - 1); }
    void grow();

    std::vector<uint64_t> slots_;
    size_t count_ = 0;
};

}  // namespace minicade::ThreeTilesMatch
